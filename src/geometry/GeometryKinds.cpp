#include "geometry/GeometryKinds.h"

#include "geometry/Assembly.h"
#include "geometry/ComponentOperator.h"
#include "platform/core/ComponentKinds.h"

namespace Quorvel::Tools {

void RegisterGeometryKinds() {
    Engine::ComponentKinds::Register<Configuration::Assembly>("Assembly");
    Engine::ComponentKinds::Register<ComponentOperator>("ComponentOperator");
}

}  // namespace Quorvel::Tools
