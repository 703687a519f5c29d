#include "platform/physics/MeshCollider.h"

#include "platform/mesh/MeshHolder.h"

namespace Engine {

std::shared_ptr<const Mesh> MeshCollider::GetSharedMesh() const {
    if (mesh_) return mesh_;
    if (const MeshHolder* holder = GetComponent<MeshHolder>()) return holder->GetSharedMesh();
    return nullptr;
}

std::shared_ptr<const MeshBvh> MeshCollider::GetBvh() const {
    const std::shared_ptr<const Mesh> mesh = GetSharedMesh();
    if (!mesh) {
        bvh_.reset();
        return nullptr;
    }
    if (!bvh_ || bvhMeshId_ != mesh->GetId() || bvhMeshVersion_ != mesh->GetVersion()) {
        bvh_ = std::make_shared<const MeshBvh>(mesh->GetVertices(), mesh->GetTriangles());
        bvhMeshId_ = mesh->GetId();
        bvhMeshVersion_ = mesh->GetVersion();
    }
    return bvh_;
}

bool MeshCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, LocalHit& hit) const {
    const std::shared_ptr<const MeshBvh> bvh = GetBvh();
    MeshBvh::Hit found;
    if (!bvh || !bvh->Raycast(origin, direction, maxDistance, found)) return false;
    hit.distance = found.distance;
    hit.normal = found.normal;
    hit.triangleIndex = found.triangleIndex;
    return true;
}

}  // namespace Engine
