#pragma once
// A state of an animator controller and the ways out of it. While a state runs, one float
// property goes from `from` to `to` over `duration` seconds and then stays at `to`.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class AnimatorConditionKind { None = 0, Trigger = 1, Bool = 2 };

struct AnimatorTransition {
    int targetState = -1;  // index among the controller's states
    AnimatorConditionKind condition = AnimatorConditionKind::None;
    int parameter = -1;    // index among the controller's parameters, for a condition
    bool boolValue = true; // the value a Bool condition waits for
    // Normalised time of the source state from which the transition may be taken; without a
    // condition, the transition is taken as soon as that time is reached.
    std::optional<float> exitTime;
};

struct AnimatorState {
    std::string name;
    // The driven property (empty: the state drives nothing, it only waits for its transitions).
    std::string property;
    // Object holding the property, as a path from the animator's object ("Frame/Leaf", ".." for
    // the parent); empty: the animator's object, then its descendants, first one that has it.
    std::string target;
    // Start value; none starts from the value the property has when the state is entered.
    std::optional<float> from;
    float to = 0.0f;
    float duration = 0.0f;  // seconds; 0 reaches `to` at once
    std::vector<AnimatorTransition> transitions;  // tried in order
};

}  // namespace Engine
