#pragma once
// Plays an AnimatorController on its object: one current state at a time, whose float property
// it writes every frame (Update, with Time::deltaTime scaled by `speed`) to the components that
// take it (IAnimatedProperties, see AnimatedPropertyBinding.h). Each frame, in this order: the
// first transition of the current state whose condition holds and whose exit time is reached is
// taken (one per frame; a trigger it uses is cleared), the current state's time advances, and the
// value is written.
//
// A disabled animator, or one on an inactive object, does nothing and keeps its state, time and
// parameters; it goes on from there when it runs again. A copy (Instantiate) plays the same
// controller from its default state.
//
// Names that the controller does not have, or of another type, log a warning and change nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatedPropertyBinding.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace Engine {

class Animator : public ComponentOf<Animator> {
public:
    float speed = 1.0f;

    Animator() = default;
    Animator(const Animator& other);

    // Replaces the controller and starts it over (Rebind). None leaves the animator idle.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return controller_; }
    // Back to the controller's default state at time 0, every parameter at its default.
    void Rebind();

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the state at the given normalised time; false (and a warning) when there is none.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);
    // "" without a controller or for an empty one.
    std::string GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Time in the current state over its duration, not clamped (past 1 once the end is reached);
    // always 1 for a state without duration; 0 without a state.
    float GetNormalizedTime() const;
    // The value the current state gives its property at its current time (as written at the last
    // frame; a state starting from the property's own value reads it at its first frame).
    float GetCurrentValue() const;

protected:
    void Update() override;

private:
    struct ParameterValue {
        bool flag = false;  // trigger set, or bool value
        float number = 0.0f;
    };

    // Index of the parameter `name` of `type`, or -1 with a warning.
    int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* operation) const;
    void Enter(int state, float normalizedTime);
    void Advance(float deltaTime);
    bool Holds(const AnimatorTransition& transition) const;
    std::string Describe() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> parameters_;
    int state_ = -1;
    float stateTime_ = 0.0f;
    float startValue_ = 0.0f;
    bool startPending_ = false;  // the start value is read from the property at the next frame
    bool missingWarned_ = false;
    AnimatedPropertyBinding binding_;
};

}  // namespace Engine
