#pragma once
// Holds the mesh of a scene object, which its MeshRendererComponent draws. Meshes are shared:
// copies of the object (Instantiate) draw the same mesh until one of them asks for its own.
#include <memory>

#include "platform/core/Component.h"
#include "platform/mesh/Mesh.h"

namespace Engine {

class MeshHolder : public ComponentOf<MeshHolder> {
public:
    MeshHolder() = default;
    // The copy shares the mesh, including one the original made its own.
    MeshHolder(const MeshHolder& other);

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This holder's own mesh: the first call replaces the shared mesh by a copy named after it
    // with " Instance" added, and returns it; later calls return the same copy. None without mesh.
    std::shared_ptr<Mesh> GetMesh();

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownsMesh_ = false;
};

}  // namespace Engine
