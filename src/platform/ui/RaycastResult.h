#pragma once
// One interface element under a screen point.
#include "platform/core/Ref.h"

namespace Engine {

class Graphic;
class SceneObject;

struct RaycastResult {
    Ref<Graphic> graphic;
    Ref<SceneObject> object;
    int layer = 0;
    int sortingOrder = 0;  // of the canvas that orders the element
    int rootIndex = 0;     // place of its root canvas among the scene's root objects
    int depth = 0;         // drawing order within its root canvas (higher is drawn later)
};

}  // namespace Engine
