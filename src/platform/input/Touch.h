#pragma once
// One finger on the screen, as the input state holds it for the current frame.
#include <cstdint>

#include "platform/math/Vector2.h"

namespace Engine {

enum class TouchPhase : std::int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch {
    int fingerId = 0;
    // Screen pixels, origin at the bottom-left corner.
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
