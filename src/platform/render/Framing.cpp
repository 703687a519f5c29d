#include "platform/render/Framing.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine {

float FramingDistance(const Bounds& bounds, const Vector3& forward, const Vector3& up, float verticalFieldOfView, float aspect,
                      float margin) {
    return FramingDistance(bounds, forward, up, verticalFieldOfView, aspect, margin, Rect(0, 0, 1, 1));
}

Vector2 FramingOffset(float verticalFieldOfView, float aspect, const Rect& window) {
    const float tanY = std::tan(0.5f * Mathf::Clamp(verticalFieldOfView, 1.0f, 170.0f) * Mathf::Deg2Rad);
    const float tanX = tanY * std::max(aspect, 0.01f);
    const Vector2 middle = window.center();
    return {(2.0f * middle.x - 1.0f) * tanX, (2.0f * middle.y - 1.0f) * tanY};
}

float FramingDistance(const Bounds& bounds, const Vector3& forward, const Vector3& up, float verticalFieldOfView, float aspect,
                      float margin, const Rect& window) {
    const Vector3 ahead = forward.SqrMagnitude() > 0.0f ? forward.Normalized() : Vector3::forward();
    Vector3 right = Vector3::Cross(up, ahead);
    if (right.SqrMagnitude() < 1e-8f) right = Vector3::Cross(Vector3::forward(), ahead);
    right = right.Normalized();
    const Vector3 above = Vector3::Cross(ahead, right);
    const float keep = Mathf::Clamp(1.0f - margin, 0.1f, 1.0f);
    const float tanY = std::tan(0.5f * Mathf::Clamp(verticalFieldOfView, 1.0f, 170.0f) * Mathf::Deg2Rad);
    const float tanX = tanY * std::max(aspect, 0.01f);
    // The window's half-size in tangents (an empty window counts as a sliver, never as nothing).
    const float halfX = tanX * keep * std::max(window.width, 0.01f);
    const float halfY = tanY * keep * std::max(window.height, 0.01f);
    const Vector2 offset = FramingOffset(verticalFieldOfView, aspect, window);
    // A corner c (from the middle) lies at depth d + c.ahead and, seen from the offset line of
    // sight, at c.right + offset.x * d to the side; it fits when that side offset, less the
    // window middle's offset at its own depth, is within the half-size times that depth. The
    // distance d drops out of the side term, so each corner asks for a distance of its own.
    const Vector3 min = bounds.GetMin(), max = bounds.GetMax();
    float needed = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const Vector3 c = corner - bounds.center;
        const float depth = Vector3::Dot(c, ahead);
        needed = std::max(needed, std::fabs(Vector3::Dot(c, right) - offset.x * depth) / halfX - depth);
        needed = std::max(needed, std::fabs(Vector3::Dot(c, above) - offset.y * depth) / halfY - depth);
    }
    return std::max(needed, 0.01f);
}

}  // namespace Engine
