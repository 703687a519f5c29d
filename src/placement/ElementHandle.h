#pragma once
// The handle a placed product lives in: pivots "RefY" > "RefX" > "RefZ" for the three turns, the
// container "Element" whose scale the scale tool changes (the product hangs under it), and the
// gizmos of each tool (see HandleTemplate.h). One handle at a time is `current`; while the
// pointer is held it turns the frame's pointer movement into a move, a turn or a scale of its
// parts, by the tool the ElementHandleManager holds. When the element leaves the camera's view
// the remote handle takes the input over.
//
// Gestures: a press that is not on the interface starts one, the release always ends it. With
// the mouse the wheel pushes in depth (depth tool) or scales (scale tool); two fingers do the
// same by pinching, and a one-finger drag pauses while two fingers are down. Bounds: the local z
// never goes below 1 (depth stop), the handle's world height never below `groundLevel`, scales
// never below `minimalScaleFactor`, and nothing here writes a value that is not finite.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "placement/ElementHandleManager.h"
#include "placement/SubHandles.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "project/records/SceneData.h"

namespace Engine {
class Animator;
}

namespace Configuration {
class ElementAnimation;
}

namespace Configurator {

class ElementHandle : public Engine::ComponentOf<ElementHandle> {
public:
    using SubHandles = HandleSubHandle;

    float moveFactor = 8.0f;
    float rotateFactor = 360.0f;
    float scaleFactor = 2.0f;
    float allowedDeformationFactor = 0.5f;
    float minimalScaleFactor = 0.5f;
    std::vector<Engine::Vector2> dirParam;
    Engine::Ref<Engine::Animator> animator;
    // The opening animation of the product carried (none for products without moving parts).
    Engine::Ref<Configuration::ElementAnimation> opening;
    // Lowest world height of the handle's origin: a product is never moved under the ground.
    float groundLevel = 0.0f;
    // Pointer pixels one wheel step counts for.
    float wheelPixels = 40.0f;

    Engine::Ref<Engine::SceneObject> activeProduct;
    SubHandles activeSubHandle = SubHandles::None;
    Engine::Vector3 hitPoint;
    Engine::Vector3 deltaPos;
    bool left = false, bottom = false, right = false, top = false;
    std::optional<SceneData> sceneData;
    bool isInitialized = false;
    int handleGizmoState = -1;
    std::vector<int> layerList;
    std::uint32_t layerMask = 0;

    Engine::Ref<Engine::SceneObject> refX, refY, refZ, element;
    Engine::Ref<Engine::SceneObject> gizmoRotX, gizmoRotY, gizmoRotZ, gizmoMove, gizmoScale, gizmoDepth;

    static Engine::Ref<ElementHandle> current;
    static int handleGizmoUpdate;
    static bool showRemoteHandle;
    static bool remoteHandleWasVisible;

    void Initialize();
    void Select();
    void SetAsCurrentElement(bool doFlash = false);
    void UnSelect();
    static void HandleGizmoUpdate();
    void UpdateHandleGizmos();
    void SetActiveProduct(Engine::SceneObject* product);
    // Prepares the opening animation of the product shown below `product` (called again once a
    // product has loaded into the carried container).
    void InitAnimator(Engine::SceneObject* product);
    void PlayAnimation();

    // The placement: position, the pivots' turns and the container's scale, whose x is negative
    // when the product is mirrored; applying a record mirrors the product to match it.
    SceneData GetSceneData() const;
    void RegisterElementSceneTransformProperties(const SceneData& data);
    void ApplyElementSceneTransformProperties();
    void ResetState();

    // Sliding gates whose content does not follow the opening side: the leaf's members
    // (element ids starting with "R#", containing "Mi" or "Ti", or "CMh") move under
    // "SensOuverture", made under "refProfondeur" when missing.
    static void PrepOpening(Engine::SceneObject* product);
    // Mirrors the carried product to open the other way, with its opening content and sockets.
    void InverseOpening();
    // Whether the product carried is mirrored (its opening reversed).
    bool IsMirrored() const;

    // The view test: true when the four offset points around the handle are inside the main
    // camera's side planes; sets left, bottom, right, top and showRemoteHandle.
    bool CheckFrustrum();
    void SwitchToRemoteHandle();

    // The sub-handle a collider of that name stands for.
    static SubHandles SubHandleFor(const std::string& colliderName);
    // Moves, turns and scales as the tools do, for a pointer movement in pixels (also used by the
    // remote handle, which drives the linked handle).
    void ApplyTool(ElementHandleManager::Tool tool, SubHandles sub, const Engine::Vector2& delta, const Engine::Vector3& rotationPoint,
                   const Engine::Vector3& scalePoint);
    void MoveBy(const Engine::Vector3& ownAxesDelta);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InputStep();
    void TwoFingerAndWheelStep(ElementHandleManager::Tool tool);
    bool gesture_ = false;
    float pinchSpan_ = 0.0f;
};

}  // namespace Configurator
