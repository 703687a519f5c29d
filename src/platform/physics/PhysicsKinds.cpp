/*
 * Makes the box, mesh and 2D box colliders known to ComponentKinds by name, all in the engine
 * group, through a single call.
 */
#include "platform/physics/PhysicsKinds.h"

#include "platform/core/ComponentKinds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/MeshCollider.h"

namespace Engine {

void RegisterPhysicsKinds() {
    constexpr auto kEngine = ComponentKinds::Group::Engine;
    ComponentKinds::Register<BoxCollider>("BoxCollider", kEngine);
    ComponentKinds::Register<MeshCollider>("MeshCollider", kEngine);
    ComponentKinds::Register<BoxCollider2D>("BoxCollider2D", kEngine);
}

}  // namespace Engine
