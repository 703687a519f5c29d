#pragma once
// What the event system tells a handler about one pointer (the mouse or one finger).
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Engine {

class SceneObject;

struct PointerEvent {
    static constexpr int kMouseId = -1;

    int pointerId = kMouseId;  // kMouseId or the finger id
    Vector2 position;          // screen pixels
    Vector2 delta;             // movement since the last event of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Ref<SceneObject> pressObject;  // the object whose handler took the press
    bool dragging = false;
};

}  // namespace Engine
