/*
 * Each method works out one result from its argument or its stored settings and raises it at once
 * through the component's event, so listeners run before the call returns.
 */
#include "ui/TextAdapters.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Configurator {

void StringCompareEvent::Compare(const std::string& value) {
    Engine::Log::Info(value + " contains " + compareReference + " ?");
    onCompare.Invoke(Quorvel::Tools::StringTools::TestString(value, compareType, compareReference));
}

void ListCounter::GetElementCount(const std::vector<std::string>& list) { contentCount.Invoke(static_cast<std::int32_t>(list.size())); }

void ListCounter::containsAnElement(const std::vector<std::string>& list) {
    Engine::Log::Info(GetObject()->name + " containsAnElement: " + (list.empty() ? "False" : "True"));
    contentIsNotEmpty.Invoke(!list.empty());
}

void GetSceneObjectName::SubmitElement(const Engine::SceneObject* obj) {
    Engine::Log::Info("Object name is: " + (obj ? obj->name : std::string("null")));
    // A null object still raises the event, with an empty name, so listeners can clear what they
    // showed.
    onNameUpdate.Invoke(obj ? obj->name : std::string());
}

void GetSceneObjectName::GetComponentObject() { onNameUpdate.Invoke(GetObject()->name); }

void BackAndLoad::ExecuteCommand() {
    // Loading is announced before going back. The id is kept afterwards, so another call announces
    // the same configuration again.
    if (!configurationToLoad.empty()) onLoad.Invoke(configurationToLoad);
    onBack.Invoke();
}

}  // namespace Configurator
