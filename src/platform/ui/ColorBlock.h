#pragma once
// The tints a selectable gives its target graphic in each state.
#include "platform/core/Color.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Multiplies the state colour (brightens above 1).
    float colorMultiplier = 1.0f;
};

}  // namespace Engine
