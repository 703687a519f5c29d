#pragma once
// Framing a box with a perspective camera: how far back the camera must stand, looking at the
// box's middle, for the whole box to fit inside the picture with a margin free on every side.
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace Engine {

// `forward` is the camera's view direction and `up` any direction not along it; `margin` is the
// share of the picture's half-width and half-height left free round the box (0..0.9).
float FramingDistance(const Bounds& bounds, const Vector3& forward, const Vector3& up, float verticalFieldOfView, float aspect,
                      float margin);

}  // namespace Engine
