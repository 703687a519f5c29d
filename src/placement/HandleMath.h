#pragma once
// The arithmetic of the handle tools, shared by the element handle and the remote handle: the
// quadrant multipliers of the z-ring turn, the scale change of each scale sub-handle and the
// bounds a container's scale is kept in. Pixel movements are divided by the screen width; a width
// of zero or less counts as one pixel so that no step divides by zero.
#include <vector>

#include "placement/SubHandles.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Configurator::HandleMath {

// The (b, a) multipliers for a hit point q in the frame of the yaw pivot: dirParam[k] rounded to
// whole numbers for quadrant k (0: x > 0, y > 0; 1: x > 0, y < 0; 2: x < 0, y < 0; 3: x < 0,
// y > 0); (1, 1) on an axis or when dirParam has no entry for k.
Engine::Vector2 QuadrantMultipliers(const Engine::Vector3& q, const std::vector<Engine::Vector2>& dirParam);
int Quadrant(const Engine::Vector3& q);  // -1 on an axis

// Degrees the z ring turns for a pointer movement (dx, dy).
float ZRingDegrees(const Engine::Vector2& multipliers, float dx, float dy, float rotateFactor, float screenWidth);

// The change d the scale tool subtracts from the container's scale, for a hit point q in the frame
// of the scale gizmo.
Engine::Vector3 ScaleChange(HandleSubHandle sub, const Engine::Vector3& q, float dx, float dy, float scaleFactor,
                            float screenWidth);
// The same for the remote handle, whose scale gizmo has x and y handles only.
Engine::Vector3 RemoteScaleChange(HandleSubHandle sub, float dx, float dy, float scaleFactor, float screenWidth);

// Keeps |x / y| within [1 - f, 1 + f] by correcting the axis being dragged (Y or X; other
// sub-handles are left), then raises every component to at least minimal. Never gives a value
// that is not finite.
Engine::Vector3 BoundScale(const Engine::Vector3& scale, HandleSubHandle sub, float allowedDeformationFactor,
                           float minimalScaleFactor);

float SafeWidth(float screenWidth);

}  // namespace Configurator::HandleMath
