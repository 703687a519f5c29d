#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool BoxCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, LocalHit& hit) const {
    // Slab test: the ray is inside the box between the largest entry and the smallest exit. Kept
    // free of data-dependent branches until a hit is certain (most boxes are missed).
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float c[3] = {center.x, center.y, center.z};
    const float half[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float nearT[3], farT[3];
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = c[axis] - half[axis] - o[axis];
        const float high = c[axis] + half[axis] - o[axis];
        if (d[axis] == 0.0f) {
            // Parallel to this pair of faces: inside the slab for every distance, or never.
            outside = outside || low > 0.0f || high < 0.0f;
            nearT[axis] = -Mathf::Infinity;
            farT[axis] = Mathf::Infinity;
            continue;
        }
        const float inverse = 1.0f / d[axis];
        const float t1 = low * inverse, t2 = high * inverse;
        nearT[axis] = std::min(t1, t2);
        farT[axis] = std::max(t1, t2);
    }
    const float enter = std::max(std::max(nearT[0], nearT[1]), nearT[2]);
    const float exit = std::min(std::min(farT[0], farT[1]), std::min(farT[2], maxDistance));
    // Missed, origin inside (or the box behind it), or beyond reach.
    if (outside || !(enter >= 0.0f) || enter > exit) return false;

    const int axis = enter == nearT[0] ? 0 : (enter == nearT[1] ? 1 : 2);
    hit.distance = enter;
    hit.normal = Vector3::zero();
    // The face crossed on entry faces against the direction.
    hit.normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    hit.triangleIndex = -1;
    return true;
}

}  // namespace Engine
