/*
 * Registers component types under the names that scene data uses, each with a builder that adds
 * the component to an object. Kinds without settings share one template; the others have a builder
 * that reads its settings from the JSON entry. Those builders check everything before they call
 * AddComponent, so a faulty entry returns false with an error text and leaves no half-configured
 * component behind.
 */
#include "ui/UiKinds.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/ComponentKinds.h"
#include "platform/ui/Text.h"
#include "ui/InertComponents.h"
#include "ui/LinkScene.h"
#include "ui/LinkUIToParameter.h"
#include "ui/TriggerAdapters.h"
#include "ui/WebView.h"

namespace Configurator {

namespace {

using Engine::ComponentKinds;
using Engine::SceneObject;
using nlohmann::json;

// A setting of the entry, or the fallback when it is missing; false with `error` on a wrong type.
template <class T>
bool Read(const json& entry, const char* key, T& value, std::string& error) {
    const auto found = entry.find(key);
    // A missing key leaves value as the caller set it, so the caller's initial value is the
    // default.
    if (found == entry.end()) return true;
    // Any type other than bool and string is tested as an integer. For linkedSceneIndex, 2 fits,
    // while 2.0, "2" and true are refused; a null counts as a wrong type, not as missing.
    const bool fits = std::is_same_v<T, bool>          ? found->is_boolean()
                      : std::is_same_v<T, std::string> ? found->is_string()
                                                       : found->is_number_integer();
    if (!fits) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
    value = found->get<T>();
    return true;
}

// For kinds without settings: the builder ignores the entry and cannot fail on its content.
template <class T>
void Plain(const std::string& name) {
    ComponentKinds::Register<T>(name);
    ComponentKinds::RegisterBuilder(name, [](SceneObject& object, const json&, std::string&) {
        object.AddComponent<T>();
        return true;
    });
}

}  // namespace

void RegisterUiKinds() {
    Plain<TriggerEvents>("TriggerEvents");
    Plain<Trigger2DEvent>("Trigger2DEvent");
    Plain<WebView>("WebView");
    Plain<ScrollRectByPlatform>("ScrollRectByPlatform");
    Plain<EditorSceneTools>("EditorSceneTools");

    ComponentKinds::Register<LinkScene>("LinkScene");
    ComponentKinds::RegisterBuilder("LinkScene", [](SceneObject& object, const json& entry, std::string& error) {
        bool linked = true;
        std::string scene;
        int index = 0;
        // Reading stops at the first setting of a wrong type, so error names that one.
        if (!Read(entry, "linked", linked, error) || !Read(entry, "linkedScene", scene, error) || !Read(entry, "linkedSceneIndex", index, error))
            return false;
        auto* link = object.AddComponent<LinkScene>();
        link->linked = linked;
        link->linkedScene = scene;
        link->linkedSceneIndex = index;
        return true;
    });

    ComponentKinds::Register<LinkUIToParameter>("LinkUIToParameter");
    ComponentKinds::RegisterBuilder("LinkUIToParameter", [](SceneObject& object, const json& entry, std::string& error) {
        std::string codedTemplate, versionCode;
        if (!Read(entry, "codedTextTemplate", codedTemplate, error) || !Read(entry, "bundleVersionCode", versionCode, error)) return false;
        auto* line = object.AddComponent<LinkUIToParameter>();
        line->codedTextTemplate = codedTemplate;
        line->bundleVersionCode = versionCode;
        // The Text is looked up while building, so it has to be on the object before this builder
        // runs to be found here.
        line->outputField = object.GetComponent<Engine::Text>();
        return true;
    });

    ComponentKinds::Register<AutoActivateID>("AutoActivateID");
    ComponentKinds::RegisterBuilder("AutoActivateID", [](SceneObject& object, const json& entry, std::string& error) {
        std::string id, parentPath;
        if (!Read(entry, "idToActivate", id, error) || !Read(entry, "toggleParent", parentPath, error)) return false;
        SceneObject* parent = nullptr;
        if (!parentPath.empty()) {
            // The path is resolved at build time, so the objects it names must already exist below
            // this one. An empty path is no error and leaves toggleParent null.
            parent = object.Find(parentPath);
            if (!parent) {
                error = "\"toggleParent\": no object " + parentPath + " below " + object.name;
                return false;
            }
        }
        auto* component = object.AddComponent<AutoActivateID>();
        component->idToActivate = id;
        component->toggleParent = parent;
        return true;
    });
}

}  // namespace Configurator
