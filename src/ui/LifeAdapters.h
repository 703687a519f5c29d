#pragma once
// Small components that turn a delay or a moment in an object's life into an event, count the
// shown children, register screens' levels, focus a text field, or keep an animator's switches.
#include <map>
#include <string>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
class InputField;
}  // namespace Engine

namespace Configurator {

// onTimeout after a delay; each Run makes one more.
class DelayedEvent : public Engine::ComponentOf<DelayedEvent> {
public:
    float delay = 0.0f;
    Quorvel::StandardEvents::BasicEvent onTimeout;
    void Run() { Run(delay); }
    void Run(float pDelay);

private:
    int runs_ = 0;
};

// Events at wake-up, start, the first activation (again once re-armed), each activation and
// each deactivation.
class EngineCallbackEvents : public Engine::ComponentOf<EngineCallbackEvents> {
public:
    bool wasAlreadyEnabled = false;
    Quorvel::StandardEvents::BasicEvent onWakeUp, onStart, onFirstEnable, onActivate, onDeactivate;

protected:
    void Awake() override { onWakeUp.Invoke(); }
    void Start() override { onStart.Invoke(); }
    void OnEnable() override;
    void OnDisable() override { onDeactivate.Invoke(); }
};

// Counts, after a delay, the direct children whose own active flag is set.
class ActiveChildCounter : public Engine::ComponentOf<ActiveChildCounter> {
public:
    Quorvel::StandardEvents::IntEvent onListNotEmpty;
    Quorvel::StandardEvents::BasicEvent onListEmpty;
    void UpdateCount(float delay);

private:
    void Count();
    int calls_ = 0;
};

// Selects the text field for typing 0.2 s after it becomes active.
class AutoFocus : public Engine::ComponentOf<AutoFocus> {
public:
    Engine::Ref<Engine::InputField> inputField;

protected:
    void OnEnable() override;
};

// Sets an animator's switches and keeps them, to set them again each time it becomes active.
class AnimatorHelper : public Engine::ComponentOf<AnimatorHelper> {
public:
    Engine::Ref<Engine::Animator> animator;
    std::map<std::string, bool> boolStates;
    void SetBoolTrue(const std::string& pName);
    void SetBoolFalse(const std::string& pName);
    void SaveBool(const std::string& pName, bool pValue) { boolStates[pName] = pValue; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Configurator
