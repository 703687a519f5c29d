#pragma once
// A box in the object's local space, by centre and size (a negative size covers the same box as
// its absolute value). Through the object's world matrix it becomes an oriented box in the world,
// or a parallelepiped under non-uniformly scaled rotated parents; mirrored scales included.
// A ray that starts inside the box does not hit it.
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    std::optional<Bounds> GetLocalBounds() const override { return Bounds(center, size); }

protected:
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, LocalHit& hit) const override;
};

}  // namespace Engine
