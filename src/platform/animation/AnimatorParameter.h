#pragma once
// A parameter of an animator controller. Triggers stay set until a transition uses them or they
// are reset; bools and floats keep their value.
#include <string>

namespace Engine {

enum class AnimatorParameterType { Trigger = 0, Bool = 1, Float = 2 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

}  // namespace Engine
