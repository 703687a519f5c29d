/*
 * Keeps a small set of gizmos in front of the main camera and passes drags on them to the linked
 * element handle. Each frame Update follows the shared visibility switch, places the remote, shows
 * the active tool's gizmos and then reads the pointer. Turning, moving and depth go through the
 * handle's ApplyTool, while scaling is worked out here and written to the handle's container. The
 * link can come from Start, LinkElementHandle or TakeOverFrom; of these, TakeOverFrom alone also
 * copies the handle's factors.
 */
#include "placement/RemoteElementHandle.h"

#include <cmath>
#include <string>

#include "geometry/ObjectTools.h"
#include "placement/ElementHandle.h"
#include "placement/ElementHandleManager.h"
#include "placement/HandleMath.h"
#include "placement/InputData.h"
#include "placement/PlacementLayers.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace Configurator {

using namespace Engine;
using Tool = ElementHandleManager::Tool;

Ref<RemoteElementHandle> RemoteElementHandle::instance;

namespace {
const bool registered = StaticState::Register([] { RemoteElementHandle::instance = nullptr; });

SceneObject* Named(const char* name, SceneObject* root) { return Quorvel::Tools::ObjectTools::FindObjectInChildren(name, root); }

// The remote never lets a scale fall below this, whatever the handle's own floor.
constexpr float kRemoteScaleFloor = 0.5f;
}  // namespace

// None does not mean that nothing was hit: names without an entry, such as scaleZ or moveX, end
// here too, and the scale tool treats None as scaling all axes.
RemoteElementHandle::SubHandles RemoteElementHandle::SubHandleFor(const std::string& name) {
    if (name == "gizmoRotZ") return SubHandles::Z;
    if (name == "gizmoRotY" || name == "scaleY") return SubHandles::Y;
    if (name == "gizmoRotX" || name == "scaleX") return SubHandles::X;
    return SubHandles::None;
}

void RemoteElementHandle::LinkElementHandle(ElementHandle* handle) {
    // Does nothing while no remote exists; Start then picks up the current handle by itself.
    if (RemoteElementHandle* remote = instance.Get()) remote->linkedHandle = handle;
}

void RemoteElementHandle::Awake() { instance = this; }

void RemoteElementHandle::OnDestroy() {
    // Awake and Start overwrite the instance, so a newer remote may hold it by now and must keep
    // it.
    if (instance == this) instance = nullptr;
}

void RemoteElementHandle::FindParts() {
    SceneObject* self = GetObject();
    refX = Named("RefX", self);
    refY = Named("RefY", self);
    refZ = Named("RefZ", self);
    element = Named("Element", self);
    gizmoRotX = Named("gizmoRotX", self);
    gizmoRotY = Named("gizmoRotY", self);
    gizmoRotZ = Named("gizmoRotZ", self);
    gizmoMove = Named("gizmoMove", self);
    gizmoScale = Named("gizmoScale", self);
    gizmoDepth = Named("gizmoDepth", self);
    // Rebuilt from zero, so a repeated call keeps no stale layers. With the gizmos on layer 12 the
    // mask is 1 << 12 = 4096.
    layerMask = 0;
    // A shift below 0 or above 31 is undefined for a 32-bit mask, hence the range test.
    for (const Ref<SceneObject>* gizmo : {&gizmoRotX, &gizmoRotY, &gizmoRotZ, &gizmoMove, &gizmoScale, &gizmoDepth})
        if (*gizmo && (*gizmo)->layer >= 0 && (*gizmo)->layer <= 31) layerMask |= 1u << (*gizmo)->layer;
}

void RemoteElementHandle::Start() {
    instance = this;
    FindParts();
    // With no current handle, a link made earlier is kept.
    if (ElementHandle* handle = ElementHandle::current.Get()) linkedHandle = handle;
    ShowGizmos();
}

// The values are a snapshot: later changes to the handle's factors do not reach the remote until
// it takes over again. The link drops const because drags change the handle, so the object passed
// in must not itself be const.
void RemoteElementHandle::TakeOverFrom(const ElementHandle& handle) {
    linkedHandle = const_cast<ElementHandle*>(&handle);
    activeProduct = handle.activeProduct;
    moveFactor = handle.moveFactor;
    rotateFactor = handle.rotateFactor;
    scaleFactor = handle.scaleFactor;
    allowedDeformationFactor = handle.allowedDeformationFactor;
    dirParam = handle.dirParam;
    lastMousePosition = InputData::lastMousePosition;
}

void RemoteElementHandle::SwitchToRegularHandle() {
    if (ElementHandle* handle = linkedHandle.Get()) handle->UpdateHandleGizmos();
}

void RemoteElementHandle::ShowGizmos() {
    const bool shown = remoteHandleVisible;
    const Tool tool = ElementHandleManager::activeTool;
    auto show = [&](const Ref<SceneObject>& gizmo, Tool itsTool) {
        // A tool of None matches no gizmo, so all of them are switched off, as they are while the
        // remote is hidden.
        if (gizmo) gizmo->SetActive(shown && tool == itsTool);
    };
    show(gizmoRotX, Tool::Rotation);
    show(gizmoRotY, Tool::Rotation);
    show(gizmoRotZ, Tool::Rotation);
    show(gizmoMove, Tool::Translation);
    show(gizmoScale, Tool::Scale);
    show(gizmoDepth, Tool::Depth);
}

void RemoteElementHandle::PlaceInView() {
    const Camera* camera = Camera::GetMain();
    if (!camera) return;
    // The remote takes the camera's rotation and so keeps facing the viewer. A point that is not
    // finite leaves it where it was.
    const Vector3 at = camera->ViewportToWorldPoint(viewportPosition);
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
        GetObject()->SetPositionAndRotation(at, camera->GetObject()->GetRotation());
}

void RemoteElementHandle::Update() {
    // Acts only when the switch changes. Hiding also drops the gesture, so a drag cut short does
    // not go on when the remote is shown again.
    if (ElementHandle::showRemoteHandle != remoteHandleVisible) {
        remoteHandleVisible = ElementHandle::showRemoteHandle;
        if (!remoteHandleVisible) {
            SwitchToRegularHandle();
            gesture_ = false;
        }
    }
    // Placing and showing come before the input step, so the pointer is tested against gizmos
    // where the user sees them in this frame.
    if (remoteHandleVisible) PlaceInView();
    ShowGizmos();
    if (remoteHandleVisible) InputStep();
}

void RemoteElementHandle::InputStep() {
    ElementHandle* handle = linkedHandle.Get();
    // Runs before the early return, so the gesture state stays current even with no handle linked
    // or no tool active.
    FollowPointerGesture(gesture_, activeSubHandle, hitPoint, layerMask, &SubHandleFor);
    const Tool tool = ElementHandleManager::activeTool;
    if (!handle || tool == Tool::None || !gesture_ || !Input::GetPointer() || Input::GetTouchCount() >= 2) return;
    const Vector2 delta = InputData::GetMouseDelta();
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    const float width = HandleMath::SafeWidth(Input::GetScreenWidth());
    switch (tool) {
        case Tool::Rotation: {
            // Taken into the yaw pivot's frame, so the quadrant of a hit turns along with the
            // remote's yaw.
            const Vector3 q = refY ? refY->InverseTransformPoint(hitPoint) : hitPoint;
            const Vector2 m = HandleMath::QuadrantMultipliers(q, dirParam);
            Log::Info("(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ")");
            Log::Info(std::to_string(static_cast<int>(m.x)) + " : " + std::to_string(static_cast<int>(m.y)));
            // The handle receives q itself; the multipliers worked out above go into the log only.
            handle->ApplyTool(tool, activeSubHandle, delta, q, Vector3());
            break;
        }
        case Tool::Translation:
        case Tool::Depth: handle->ApplyTool(tool, activeSubHandle, delta, Vector3(), Vector3()); break;
        case Tool::Scale: {
            if (!handle->element) break;
            if (activeSubHandle != SubHandles::X && activeSubHandle != SubHandles::Y) Log::Info("XY");
            const Vector3 d = HandleMath::RemoteScaleChange(activeSubHandle, delta.x, delta.y, scaleFactor, width);
            // A drag of 96 pixels to the right on scaleX with factor 2 and width 1920 gives d.x =
            // -0.1, so a scale of 1 becomes 1.1 before the ratio and the floor are applied.
            handle->element->SetLocalScale(HandleMath::BoundScale(handle->element->GetLocalScale() - d, activeSubHandle,
                                                                  allowedDeformationFactor, kRemoteScaleFloor));
            break;
        }
        case Tool::None: break;
    }
}

}  // namespace Configurator
