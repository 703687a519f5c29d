#pragma once
// Registers the mesh component kind with Engine::ComponentKinds (engine group): "MeshHolder".
// Calling it again changes nothing.
namespace Engine {

void RegisterMeshKinds();

}  // namespace Engine
