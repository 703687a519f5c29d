#include "platform/mesh/MeshHolder.h"

namespace Engine {

MeshHolder::MeshHolder(const MeshHolder& other) : ComponentOf<MeshHolder>(other), mesh_(other.mesh_) {}

void MeshHolder::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownsMesh_ = false;
}

std::shared_ptr<Mesh> MeshHolder::GetMesh() {
    if (!mesh_) return nullptr;
    if (!ownsMesh_) {
        auto copy = mesh_->Clone();
        copy->name = mesh_->name + " Instance";
        mesh_ = std::move(copy);
        ownsMesh_ = true;
    }
    return mesh_;
}

}  // namespace Engine
