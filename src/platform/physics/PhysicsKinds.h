#pragma once
// Registers the colliders' component kinds with Engine::ComponentKinds (engine group):
// "BoxCollider", "MeshCollider". Calling it again changes nothing.
namespace Engine {

void RegisterPhysicsKinds();

}  // namespace Engine
