#include "geometry/ComponentOperator.h"

#include "platform/core/ComponentKinds.h"
#include "platform/core/Runtime.h"

namespace Quorvel::Tools {

void ComponentOperator::RemoveComponent(std::string_view componentType) {
    Engine::SceneObject* object = GetObject();
    if (!object) return;
    if (Engine::Component* component = Engine::ComponentKinds::FindOn(*object, componentType)) Engine::Destroy(component);
}

}  // namespace Quorvel::Tools
