/*
 * Turns pointer movements in pixels into degrees and scale changes, and keeps the resulting scale
 * in bounds. The functions hold no state. A caller subtracts the scale change from the current
 * scale and passes the result through BoundScale, so a negative change enlarges.
 */
#include "placement/HandleMath.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Configurator::HandleMath {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;

// NaN fails the comparison and infinity the finite test, so both give 1 as well.
float SafeWidth(float screenWidth) { return screenWidth > 1.0f && std::isfinite(screenWidth) ? screenWidth : 1.0f; }

int Quadrant(const Vector3& q) {
    if (q.x > 0 && q.y > 0) return 0;
    if (q.x > 0 && q.y < 0) return 1;
    if (q.x < 0 && q.y < 0) return 2;
    if (q.x < 0 && q.y > 0) return 3;
    return -1;
}

Vector2 QuadrantMultipliers(const Vector3& q, const std::vector<Vector2>& dirParam) {
    const int k = Quadrant(q);
    if (k < 0 || static_cast<int>(dirParam.size()) <= k) return Vector2(1, 1);
    const Vector2 entry = dirParam[static_cast<std::size_t>(k)];
    return Vector2(static_cast<float>(Mathf::RoundToInt(entry.x)), static_cast<float>(Mathf::RoundToInt(entry.y)));
}

// The x multiplier weighs dx and the y multiplier dy. With multipliers (1, 1), a movement of (10,
// 20), factor 360 and width 1000 the turn is -(20 + 10) / 2 * 360 / 1000 = -5.4 degrees.
float ZRingDegrees(const Vector2& multipliers, float dx, float dy, float rotateFactor, float screenWidth) {
    const float b = multipliers.x, a = multipliers.y;
    return -(a * dy + b * dx) / 2.0f * rotateFactor / SafeWidth(screenWidth);
}

Vector3 ScaleChange(HandleSubHandle sub, const Vector3& q, float dx, float dy, float scaleFactor, float screenWidth) {
    const float k = scaleFactor / SafeWidth(screenWidth);
    switch (sub) {
        case HandleSubHandle::X: return Vector3(-Mathf::Sign(q.y) * dx * k, 0, 0);
        case HandleSubHandle::Y: return Vector3(0, -dy * k, 0);
        case HandleSubHandle::XY: {
            // The larger movement alone decides. The tests below run in the order x, y, z and the
            // first coordinate near zero sets the sign; if none is within 0.1, m stays 0 and the
            // scale is unchanged.
            const bool across = std::fabs(dx) > std::fabs(dy);
            float m = 0.0f;
            if (std::fabs(q.x) < 0.1f) m = across ? Mathf::Sign(q.y) * dx : -dy;
            else if (std::fabs(q.y) < 0.1f) m = across ? -Mathf::Sign(q.y) * dx : -dy;
            else if (std::fabs(q.z) < 0.1f) m = across ? -Mathf::Sign(q.y) * dx : dy;
            return Vector3::one() * (m * k);
        }
        default: return Vector3();
    }
}

// Without a hit point the signs are fixed: right and up enlarge. For the uniform case (30, -40)
// takes -40, so the change is positive and the scale shrinks.
Vector3 RemoteScaleChange(HandleSubHandle sub, float dx, float dy, float scaleFactor, float screenWidth) {
    const float k = scaleFactor / SafeWidth(screenWidth);
    switch (sub) {
        case HandleSubHandle::X: return Vector3(-dx * k, 0, 0);
        case HandleSubHandle::Y: return Vector3(0, -dy * k, 0);
        default: {
            const float m = std::fabs(dx) > std::fabs(dy) ? dx : dy;
            return Vector3::one() * (-m * k);
        }
    }
}

Vector3 BoundScale(const Vector3& scale, HandleSubHandle sub, float allowedDeformationFactor, float minimalScaleFactor) {
    Vector3 s = scale;
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) s = Vector3::one();
    const float f = std::max(0.0f, allowedDeformationFactor);
    // The lower limit stops at 0, so a factor above 1 still gives a valid range for the ratio.
    const float low = std::max(0.0f, 1.0f - f), high = 1.0f + f;
    // A zero height reads as an unbounded ratio, which the bound then corrects.
    const float r = s.y != 0.0f ? std::fabs(s.x / s.y) : Mathf::Infinity;
    const float c = std::clamp(r, low, high);
    // The dragged axis gives way and z follows the other one. With f = 0.5, dragging X to (2, 1,
    // 1) gives ratio 2, bounded to 1.5, hence (1.5, 1, 1); dragging Y to (1, 0.5, 1) gives (1,
    // 0.667, 1).
    if (r != c) {
        if (sub == HandleSubHandle::Y && c > 0.0f) s = Vector3(s.x, s.x / c, s.x);
        else if (sub == HandleSubHandle::X) s = Vector3(c * s.y, s.y, s.y);
    }
    // The floor comes last, so it holds even where it shifts the ratio just set.
    s.x = std::max(s.x, minimalScaleFactor);
    s.y = std::max(s.y, minimalScaleFactor);
    s.z = std::max(s.z, minimalScaleFactor);
    return s;
}

}  // namespace Configurator::HandleMath
