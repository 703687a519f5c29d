#pragma once
// Ray casts against the colliders that count (enabled, object active in the hierarchy) whose
// object's layer is in the mask (bit 1 << layer; layers outside 0..31 match no mask). Distances
// are world distances from the ray's origin; a ray without direction, or a maxDistance that is
// negative or not a number, finds nothing. Each collider gives at most its nearest hit.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class Physics {
public:
    static constexpr std::uint32_t allLayers = 0xFFFFFFFFu;

    // The nearest hit within maxDistance.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                             std::uint32_t layerMask = allLayers);
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = Mathf::Infinity, std::uint32_t layerMask = allLayers);
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              std::uint32_t layerMask = allLayers);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, std::uint32_t layerMask = allLayers);

    static bool LayerInMask(int layer, std::uint32_t layerMask) {
        return layer >= 0 && layer <= 31 && ((layerMask >> layer) & 1u) != 0;
    }
};

}  // namespace Engine
