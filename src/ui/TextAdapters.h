#pragma once
// Small components that keep, compare, count and relay texts and lists for the screen wiring.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringTools.h"
#include "platform/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace Configurator {

// Keeps a text and sends it when asked.
class ForwardString : public Engine::ComponentOf<ForwardString> {
public:
    std::string stringContent;
    Quorvel::StandardEvents::StringEvent onForward;
    void SetContent(const std::string& content) { stringContent = content; }
    void ForwardContent() { onForward.Invoke(stringContent); }
};

// Tests a text against a reference (starts with, contains, empty ...).
class StringCompareEvent : public Engine::ComponentOf<StringCompareEvent> {
public:
    Quorvel::Tools::StringTools::StringTest compareType = Quorvel::Tools::StringTools::StringTest::Exactly;
    std::string compareReference;
    Quorvel::StandardEvents::BoolEvent onCompare;
    void Compare(const std::string& value);
};

// The length of a list, and whether it holds anything.
class ListCounter : public Engine::ComponentOf<ListCounter> {
public:
    Quorvel::StandardEvents::IntEvent contentCount;
    Quorvel::StandardEvents::BoolEvent contentIsNotEmpty;
    void GetElementCount(const std::vector<std::string>& list);
    void containsAnElement(const std::vector<std::string>& list);
};

// The name of an object (or of its own).
class GetSceneObjectName : public Engine::ComponentOf<GetSceneObjectName> {
public:
    Quorvel::StandardEvents::StringEvent onNameUpdate;
    void SubmitElement(const Engine::SceneObject* obj);
    void GetComponentObject();
};

// Loads a stored configuration (when one is stored), then goes back.
class BackAndLoad : public Engine::ComponentOf<BackAndLoad> {
public:
    std::string configurationToLoad;
    Quorvel::StandardEvents::StringEvent onLoad;
    Quorvel::StandardEvents::BasicEvent onBack;
    void SetConfigId(const std::string& id) { configurationToLoad = id; }
    void ExecuteCommand();
};

}  // namespace Configurator
