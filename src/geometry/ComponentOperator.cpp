#include "geometry/ComponentOperator.h"

#include "geometry/ComponentRegistry.h"
#include "platform/core/Runtime.h"

namespace Quorvel::Tools {

void ComponentOperator::RemoveComponent(std::string_view componentType) {
    Engine::SceneObject* object = GetObject();
    if (!object) return;
    if (Engine::Component* component = ComponentRegistry::FindOn(*object, componentType)) Engine::Destroy(component);
}

}  // namespace Quorvel::Tools
