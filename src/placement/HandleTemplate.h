#pragma once
// The element handle and the remote handle as scene objects, with their exact child names:
//
//   <handle>                         ElementHandle
//     RefY                           yaw pivot
//       RefX                         pitch pivot
//         RefZ                       roll pivot
//           Element                  the container the product hangs under
//           gizmoRotX, gizmoRotY, gizmoRotZ   rings (mesh colliders of the same names)
//           gizmoMove                cross on the ground in front of the product
//           gizmoScale               children scaleY, scaleX, scaleZ (in this order), scaleXY
//           gizmoDepth               arrow pointing away from the viewer
//
// The gizmos are sized around a product of the given width, height and depth (metres; the
// product stands on the handle's origin and faces -z), drawn unlit, cast no shadow and lie on the
// "Gizmo" layer. The remote's scale gizmo has scaleZ then scaleX only.
#include <string>

#include "platform/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace Configurator {

class ElementHandle;
class RemoteElementHandle;

struct HandleTemplate {
    static ElementHandle* Build(const std::string& name, const Engine::Vector3& productSize, Engine::SceneObject* parent = nullptr);
    // Makes the handle's gizmos anew around a product of another size.
    static void FitGizmos(ElementHandle& handle, const Engine::Vector3& productSize);
    static RemoteElementHandle* BuildRemote(Engine::SceneObject* parent = nullptr);
};

}  // namespace Configurator
