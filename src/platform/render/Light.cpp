#include "platform/render/Light.h"

namespace Engine {

Vector3 Light::GetDirection() const {
    const SceneObject* object = GetObject();
    return object ? object->GetForward() : Vector3::forward();
}

}  // namespace Engine
