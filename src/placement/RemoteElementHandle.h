#pragma once
// The stand-in that drives the current handle when its element has left the camera's view: a
// small copy of the handle's pivots and gizmos (found by the same names; its scale gizmo has a z
// and an x handle only) kept at `viewportPosition` in front of the main camera. While shown, a
// drag with the translation or depth tool brings the element back wherever the press started;
// the other tools work on their gizmos. There is one instance.
#include <cstdint>
#include <vector>

#include "placement/SubHandles.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Configurator {

class ElementHandle;

class RemoteElementHandle : public Engine::ComponentOf<RemoteElementHandle> {
public:
    // The remote's sub-handles stop at Other: its gizmos have no xy handle.
    using SubHandles = HandleSubHandle;

    static Engine::Ref<RemoteElementHandle> instance;

    bool remoteHandleVisible = false;
    Engine::Ref<ElementHandle> linkedHandle;
    float moveFactor = 8.0f, rotateFactor = 360.0f, scaleFactor = 2.0f, allowedDeformationFactor = 0.5f;
    std::vector<Engine::Vector2> dirParam;
    Engine::Ref<Engine::SceneObject> activeProduct;
    Engine::Vector2 lastMousePosition;
    SubHandles activeSubHandle = SubHandles::None;
    Engine::Vector3 hitPoint;
    // Where the remote stands: viewport x and y, and the distance in front of the camera.
    Engine::Vector3 viewportPosition{0.84f, 0.3f, 3.0f};

    Engine::Ref<Engine::SceneObject> refX, refY, refZ, element;
    Engine::Ref<Engine::SceneObject> gizmoRotX, gizmoRotY, gizmoRotZ, gizmoMove, gizmoScale, gizmoDepth;
    std::uint32_t layerMask = 0;

    static void LinkElementHandle(ElementHandle* handle);
    // Copies the product, the factors, dirParam and the pointer from the handle it replaces.
    void TakeOverFrom(const ElementHandle& handle);
    void SwitchToRegularHandle();
    static SubHandles SubHandleFor(const std::string& colliderName);
    // A press taken by the remote is still held.
    bool InGesture() const { return gesture_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindParts();
    void PlaceInView();
    void ShowGizmos();
    void InputStep();
    bool gesture_ = false;
};

}  // namespace Configurator
