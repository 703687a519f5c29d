#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/ColliderTree.h"

namespace Engine {

namespace {
bool Counts(const Collider* collider, std::uint32_t layerMask) {
    const SceneObject* object = collider->GetObject();
    return object && Physics::LayerInMask(object->layer, layerMask);
}
}  // namespace

namespace {
Ray UnitRay(const Ray& ray) {
    Ray unit;
    unit.origin = ray.origin;
    unit.direction = ray.direction.Normalized();
    return unit;
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    const Ray unitRay = UnitRay(ray);
    if (unitRay.direction.SqrMagnitude() == 0.0f) return std::nullopt;
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    const Collider* nearest = nullptr;
    Collider::LocalHit nearestHit, hit;
    ColliderTree& tree = ColliderTree::Get();
    tree.Sync();
    tree.Cast(unitRay, maxDistance, [&](const Collider* collider, float limit) {
        if (!Counts(collider, layerMask)) return limit;
        // Each later collider only needs to reach the nearest hit so far; equal distances go to
        // the older collider, whatever order the colliders come in.
        if (!collider->CastUnit(unitRay, limit, hit)) return limit;
        if (nearest && hit.distance == nearestHit.distance && collider->GetInstanceID() > nearest->GetInstanceID()) return limit;
        nearest = collider;
        nearestHit = hit;
        return hit.distance;
    });
    if (!nearest) return std::nullopt;
    return nearest->MakeHit(unitRay, nearestHit);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           std::uint32_t layerMask) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    const Ray unitRay = UnitRay(ray);
    if (unitRay.direction.SqrMagnitude() == 0.0f) return hits;
    if (!(maxDistance >= 0.0f)) return hits;
    Collider::LocalHit hit;
    ColliderTree& tree = ColliderTree::Get();
    tree.Sync();
    tree.Cast(unitRay, maxDistance, [&](const Collider* collider, float limit) {
        if (Counts(collider, layerMask) && collider->CastUnit(unitRay, maxDistance, hit)) hits.push_back(collider->MakeHit(unitRay, hit));
        return limit;
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
}

}  // namespace Engine
