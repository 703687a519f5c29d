#pragma once
// Registers the renderer's component kinds with Engine::ComponentKinds (engine group):
// "MeshRendererComponent", "Camera", "Light". Calling it again changes nothing.
namespace Engine {

void RegisterRenderKinds();

}  // namespace Engine
