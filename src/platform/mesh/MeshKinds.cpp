#include "platform/mesh/MeshKinds.h"

#include "platform/core/ComponentKinds.h"
#include "platform/mesh/MeshHolder.h"

namespace Engine {

void RegisterMeshKinds() { ComponentKinds::Register<MeshHolder>("MeshHolder", ComponentKinds::Group::Engine); }

}  // namespace Engine
