#pragma once
// Base of the shapes ray casts can hit. A collider counts in Physics ray casts while it is enabled
// and its object is active in the hierarchy; it then sits in the ColliderRegistry, which it joins
// in OnEnable and leaves in OnDisable (and, as a last resort, in its destructor).
//
// Shapes are tested in the object's local space: the world ray goes through the inverse world
// matrix, so scaled, mirrored and sheared objects are handled exactly, and distances along the
// carried direction stay world distances.
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class Collider : public Component {
public:
    ~Collider() override;

    // Nearest hit of the world ray on this collider within maxDistance, whether or not the collider
    // counts in Physics ray casts (enabled, active, layer are not looked at). None when the object
    // has no inverse (a zero scale) or the ray has no direction.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    // In the registry, that is enabled and active in the hierarchy.
    bool IsRegistered() const { return registrySlot_ >= 0; }

    // A trigger reports the colliders that enter and leave its volume (TriggerContacts.h); ray
    // casts hit it like any collider.
    bool isTrigger = false;

    // The box the shape fills in local space, for the ray casts' broad phase; none for shapes
    // whose extent the broad phase does not follow (those are tested on every cast).
    virtual std::optional<Bounds> GetLocalBounds() const { return std::nullopt; }

protected:
    Collider() = default;
    // The copy is not registered; it joins when it is enabled.
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

    // A hit in local space: distance along `direction` (not unit length), the surface normal in
    // local space (any length, either side), the triangle or -1.
    struct LocalHit {
        float distance = 0.0f;
        Vector3 normal;
        int triangleIndex = -1;
    };
    // Nearest hit of origin + t * direction with 0 <= t <= maxDistance.
    virtual bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, LocalHit& hit) const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class ColliderRegistry;
    friend class ColliderTree;
    friend class Physics;

    // The cast with a unit direction: the local hit, and the world hit made from it on demand.
    bool CastUnit(const Ray& unitRay, float maxDistance, LocalHit& hit) const;
    RaycastHit MakeHit(const Ray& unitRay, const LocalHit& local) const;

    int registrySlot_ = -1;
};

}  // namespace Engine
