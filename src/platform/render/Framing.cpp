#include "platform/render/Framing.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine {

float FramingDistance(const Bounds& bounds, const Vector3& forward, const Vector3& up, float verticalFieldOfView, float aspect,
                      float margin) {
    const Vector3 ahead = forward.SqrMagnitude() > 0.0f ? forward.Normalized() : Vector3::forward();
    Vector3 right = Vector3::Cross(up, ahead);
    if (right.SqrMagnitude() < 1e-8f) right = Vector3::Cross(Vector3::forward(), ahead);
    right = right.Normalized();
    const Vector3 above = Vector3::Cross(ahead, right);
    const float keep = Mathf::Clamp(1.0f - margin, 0.1f, 1.0f);
    const float tanY = std::tan(0.5f * Mathf::Clamp(verticalFieldOfView, 1.0f, 170.0f) * Mathf::Deg2Rad) * keep;
    const float tanX = tanY * std::max(aspect, 0.01f);
    // A corner c (from the middle) lies at depth d + c.ahead; it fits when its side offsets are
    // within the tangents times that depth.
    const Vector3 min = bounds.GetMin(), max = bounds.GetMax();
    float needed = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const Vector3 c = corner - bounds.center;
        const float depth = Vector3::Dot(c, ahead);
        needed = std::max(needed, std::fabs(Vector3::Dot(c, right)) / tanX - depth);
        needed = std::max(needed, std::fabs(Vector3::Dot(c, above)) / tanY - depth);
    }
    return std::max(needed, 0.01f);
}

}  // namespace Engine
