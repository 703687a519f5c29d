#pragma once
// Framing a box with a perspective camera: how far back the camera must stand, looking at the
// box's middle, for the whole box to fit inside the picture with a margin free on every side.
#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace Engine {

// `forward` is the camera's view direction and `up` any direction not along it; `margin` is the
// share of the picture's half-width and half-height left free round the box (0..0.9).
float FramingDistance(const Bounds& bounds, const Vector3& forward, const Vector3& up, float verticalFieldOfView, float aspect,
                      float margin);
// The same for a box framed inside `window` (viewport fractions, 0..1 from the bottom left) with the
// camera's line of sight offset so that the box's middle lands at the window's middle (see
// FramingOffset): the rest of the picture may lie under panels.
float FramingDistance(const Bounds& bounds, const Vector3& forward, const Vector3& up, float verticalFieldOfView, float aspect,
                      float margin, const Rect& window);
// How far right and up (in the camera's side and up directions, per unit of depth) a point must
// lie off the line of sight to show at the middle of `window`.
Vector2 FramingOffset(float verticalFieldOfView, float aspect, const Rect& window);

}  // namespace Engine
