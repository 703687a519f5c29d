#pragma once
// Small components that derive a state from a text, relay an input field's edits, show one
// object together with another, and tell which platform the app runs on.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class InputField;
class SceneObject;
}  // namespace Engine

namespace Configurator {

// Whether a text passes: long enough (useCharacterCount, as long as textConditionForFalse) and,
// with useContent, not beginning with it. Texts are compared trimmed of blanks.
class TextdrivenState : public Engine::ComponentOf<TextdrivenState> {
public:
    bool defaultState = false;  // not read
    std::string textConditionForFalse;
    bool useCharacterCount = false;
    bool useContent = false;
    Quorvel::StandardEvents::BoolEvent onStateChanged;
    void UpdateState(const std::string& text);
    bool StateOf(const std::string& text) const;
};

// Sets an input field's text as if typed and ended.
class InputFieldEventsProxy : public Engine::ComponentOf<InputFieldEventsProxy> {
public:
    Engine::Ref<Engine::InputField> inputfield;
    void LaunchContentChangedEvent(const std::string& txt);
    void ResetContent() { LaunchContentChangedEvent(""); }
};

// While linked, the linked object is shown and hidden together with this one.
class LinkUI : public Engine::ComponentOf<LinkUI> {
public:
    bool linked = true;
    Engine::Ref<Engine::SceneObject> linkedUI;
    void Link();
    void Unlink() { linked = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The platforms the app is built for, by the names the settings use.
enum class RunningPlatform { Standalone = 0, Android = 1, IOS = 2, WebGL = 3 };
RunningPlatform CurrentPlatform();
std::string PlatformName(RunningPlatform platform);

// At start: the running platform's name, and whether it is one of `platforms` (inverted on
// request).
class PlatformEvent : public Engine::ComponentOf<PlatformEvent> {
public:
    std::vector<std::string> platforms;
    bool invertBool = false;
    Quorvel::StandardEvents::StringEvent onPlatformEvent;
    Quorvel::StandardEvents::BoolEvent isSpecifiedPlatformEvent;

protected:
    void Start() override;
};

// The event of the running platform, at the chosen moment of the object's life.
class BuildTargetHandler : public Engine::ComponentOf<BuildTargetHandler> {
public:
    enum class EventType { WakeUp = 0, Start = 1, Enable = 2, Disable = 3 };
    EventType linkedEvent = EventType::Start;
    Quorvel::StandardEvents::BasicEvent onStandalone, onAndroid, onIOS, onWebGL;
    void Raise();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Configurator
