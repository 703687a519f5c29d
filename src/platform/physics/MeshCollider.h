#pragma once
// A collider made of a mesh's triangles (all sub-meshes), both faces. It uses its own mesh when
// one is set, otherwise the shared mesh of the MeshHolder on the same object. The triangle
// hierarchy is built at the first cast and rebuilt when the mesh, or its version, has changed;
// copies of the collider share the hierarchy already built.
#include <cstdint>
#include <memory>

#include "platform/mesh/Mesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshBvh.h"

namespace Engine {

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
public:
    // None goes back to the MeshHolder's shared mesh.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    // The mesh cast against: the own one, else the MeshHolder's; none without either.
    std::shared_ptr<const Mesh> GetSharedMesh() const;

    // The hierarchy of the current mesh, built now when missing or out of date; none without mesh.
    std::shared_ptr<const MeshBvh> GetBvh() const;

protected:
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, LocalHit& hit) const override;

private:
    std::shared_ptr<const Mesh> mesh_;
    mutable std::shared_ptr<const MeshBvh> bvh_;
    mutable std::uint64_t bvhMeshId_ = 0;
    mutable std::uint64_t bvhMeshVersion_ = 0;
};

}  // namespace Engine
