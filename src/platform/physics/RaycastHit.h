#pragma once
// What a ray cast found: the collider and its object, the world point, the world normal of the
// surface there (unit length, facing the side the ray came from), the world distance from the
// ray's origin, and for mesh colliders the triangle (index into the mesh's triangle list, all
// sub-meshes one after the other; -1 for other colliders).
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    int triangleIndex = -1;
};

}  // namespace Engine
