#include "ui/LifeAdapters.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/InputField.h"

namespace Configurator {

void DelayedEvent::Run(float pDelay) {
    // Each run is a timed call of its own, so several may be pending at once.
    ScheduleCall("timeout " + std::to_string(runs_++), pDelay, [this] { onTimeout.Invoke(); });
}

void EngineCallbackEvents::OnEnable() {
    Engine::Log::Info("EngineCallbackEvent: " + GetObject()->name);
    if (!wasAlreadyEnabled) {
        onFirstEnable.Invoke();
        wasAlreadyEnabled = true;
    }
    onActivate.Invoke();
}

void ActiveChildCounter::UpdateCount(float delay) {
    ScheduleCall("count " + std::to_string(calls_++), delay, [this] { Count(); });
}

void ActiveChildCounter::Count() {
    Engine::Log::Info("Updating childcount");
    int count = 0;
    for (int i = 0; i < GetObject()->GetChildCount(); ++i) count += GetObject()->GetChild(i)->activeSelf() ? 1 : 0;
    if (count > 0) onListNotEmpty.Invoke(count);
    else onListEmpty.Invoke();
}

void AutoFocus::OnEnable() {
    ScheduleCall("focus", 0.2f, [this] {
        if (Engine::InputField* field = inputField.Get()) field->ActivateInputField();
    });
}

void AnimatorHelper::SetBoolTrue(const std::string& pName) {
    Engine::Log::Info("AnimatorHelper - " + pName + " on");
    if (Engine::Animator* player = animator.Get()) player->SetBool(pName, true);
    SaveBool(pName, true);
}

void AnimatorHelper::SetBoolFalse(const std::string& pName) {
    Engine::Log::Info("AnimatorHelper - " + pName + " off");
    if (Engine::Animator* player = animator.Get()) player->SetBool(pName, false);
    SaveBool(pName, false);
}

void AnimatorHelper::OnEnable() {
    Engine::Animator* player = animator.Get();
    if (!player) return;
    for (const auto& [name, value] : boolStates) player->SetBool(name, value);
    player->SetEnabled(true);
}

void AnimatorHelper::OnDisable() {
    if (Engine::Animator* player = animator.Get()) player->SetEnabled(false);
}

}  // namespace Configurator
