#pragma once
// Registers the animation component kind with Engine::ComponentKinds (engine group): "Animator".
// Calling it again changes nothing.
namespace Engine {

void RegisterAnimationKinds();

}  // namespace Engine
