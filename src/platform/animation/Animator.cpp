#include "platform/animation/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
    }
    return "?";
}
}  // namespace

Animator::Animator(const Animator& other) : ComponentOf<Animator>(other), speed(other.speed), controller_(other.controller_) {
    Rebind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    parameters_.clear();
    state_ = -1;
    stateTime_ = 0.0f;
    binding_.Reset();
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->GetParameters()) {
        ParameterValue value;
        value.flag = parameter.type == AnimatorParameterType::Bool && parameter.defaultBool;
        value.number = parameter.defaultFloat;
        parameters_.push_back(value);
    }
    if (controller_->GetDefaultState() >= 0) Enter(controller_->GetDefaultState(), 0.0f);
}

std::string Animator::Describe() const {
    const SceneObject* object = GetObject();
    return "Animator on " + (object ? object->name : std::string("(no object)"));
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* operation) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0 && controller_->GetParameters()[static_cast<size_t>(index)].type == type) return index;
    std::string text = Describe() + ": " + operation + " \"" + std::string(name) + "\": ";
    if (index < 0)
        text += "no such parameter";
    else
        text += std::string("the parameter is a ") + TypeName(controller_->GetParameters()[static_cast<size_t>(index)].type);
    Log::Warning(text);
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    const int index = ParameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (index >= 0) parameters_[static_cast<size_t>(index)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = ParameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (index >= 0) parameters_[static_cast<size_t>(index)].flag = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int index = ParameterIndex(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return index >= 0 && parameters_[static_cast<size_t>(index)].flag;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int index = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool");
    if (index >= 0) parameters_[static_cast<size_t>(index)].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = ParameterIndex(name, AnimatorParameterType::Bool, "GetBool");
    return index >= 0 && parameters_[static_cast<size_t>(index)].flag;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int index = ParameterIndex(name, AnimatorParameterType::Float, "SetFloat");
    if (index >= 0) parameters_[static_cast<size_t>(index)].number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int index = ParameterIndex(name, AnimatorParameterType::Float, "GetFloat");
    return index >= 0 ? parameters_[static_cast<size_t>(index)].number : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning(Describe() + ": Play \"" + std::string(stateName) + "\": no such state");
        return false;
    }
    Enter(state, normalizedTime);
    return true;
}

std::string Animator::GetCurrentStateName() const {
    return state_ >= 0 ? controller_->GetStates()[static_cast<size_t>(state_)].name : std::string();
}

bool Animator::IsInState(std::string_view stateName) const { return state_ >= 0 && GetCurrentStateName() == stateName; }

float Animator::GetNormalizedTime() const {
    if (state_ < 0) return 0.0f;
    const float duration = controller_->GetStates()[static_cast<size_t>(state_)].duration;
    return duration > 0.0f ? stateTime_ / duration : 1.0f;
}

float Animator::GetCurrentValue() const {
    if (state_ < 0) return 0.0f;
    const AnimatorState& state = controller_->GetStates()[static_cast<size_t>(state_)];
    return Mathf::Lerp(startValue_, state.to, GetNormalizedTime());
}

void Animator::Enter(int state, float normalizedTime) {
    const AnimatorState& entered = controller_->GetStates()[static_cast<size_t>(state)];
    state_ = state;
    const float start = normalizedTime > 0.0f ? normalizedTime : 0.0f;
    stateTime_ = start * entered.duration;
    startValue_ = entered.from.value_or(entered.to);
    startPending_ = !entered.from.has_value();
    missingWarned_ = false;
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.exitTime && GetNormalizedTime() < *transition.exitTime) return false;
    const ParameterValue* value = transition.parameter >= 0 ? &parameters_[static_cast<size_t>(transition.parameter)] : nullptr;
    switch (transition.condition) {
        case AnimatorConditionKind::None: return true;
        case AnimatorConditionKind::Trigger: return value && value->flag;
        case AnimatorConditionKind::Bool: return value && value->flag == transition.boolValue;
    }
    return false;
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::Advance(float deltaTime) {
    if (!controller_ || state_ < 0) return;
    for (const AnimatorTransition& transition : controller_->GetStates()[static_cast<size_t>(state_)].transitions) {
        if (!Holds(transition)) continue;
        if (transition.condition == AnimatorConditionKind::Trigger) parameters_[static_cast<size_t>(transition.parameter)].flag = false;
        Enter(transition.targetState, 0.0f);
        break;
    }

    const float step = deltaTime * speed;
    if (step > 0.0f) stateTime_ += step;
    else if (step < 0.0f) stateTime_ = stateTime_ + step > 0.0f ? stateTime_ + step : 0.0f;

    const AnimatorState& state = controller_->GetStates()[static_cast<size_t>(state_)];
    if (state.property.empty() || !GetObject()) return;
    SceneObject& root = *GetObject();
    if (startPending_) {
        startValue_ = binding_.Get(root, state.target, state.property).value_or(state.to);
        startPending_ = false;
    }
    if (binding_.Set(root, state.target, state.property, GetCurrentValue())) {
        missingWarned_ = false;
    } else if (!missingWarned_) {
        missingWarned_ = true;
        Log::Warning(Describe() + ", state \"" + state.name + "\": no component takes \"" + state.property + "\"" +
                     (state.target.empty() ? std::string() : " on \"" + state.target + "\""));
    }
}

}  // namespace Engine
