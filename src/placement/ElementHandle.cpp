/*
 * Carries a product inside a chain of pivots and turns pointer, touch and wheel input into changes
 * of their local transforms. SetActiveProduct hangs the product in the container; the tools then
 * act on the handle, the pivots and the container, which leaves the product's own x scale to carry
 * the mirroring. Update first brings the gizmos in line with a shared counter, then runs the input
 * step if this handle is `current`. That step tests the view, hands over to the remote handle when
 * the element is outside, and otherwise feeds the movement to ApplyTool. Saved placements are
 * registered first and applied by a separate call.
 */
#include "placement/ElementHandle.h"

#include <algorithm>
#include <cmath>

#include "geometry/ObjectTools.h"
#include "placement/HandleMath.h"
#include "product/ElementHelper.h"
#include "product/Product.h"
#include "placement/InputData.h"
#include "placement/PlacementLayers.h"
#include "placement/RemoteElementHandle.h"
#include "placement/SnapHandler.h"
#include "placement/SnapPiece.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "product/ElementAnimation.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace Configurator {

using namespace Engine;
using Tool = ElementHandleManager::Tool;

Ref<ElementHandle> ElementHandle::current;
// Counts the requests to refresh gizmos. A handle compares it with its own handleGizmoState, so
// one increment reaches the handles without a list of them.
int ElementHandle::handleGizmoUpdate = 0;
bool ElementHandle::showRemoteHandle = false;
// The view state of the previous input step. InputStep compares it with showRemoteHandle to tell
// the frame of leaving the view from the frame of coming back.
bool ElementHandle::remoteHandleWasVisible = false;

namespace {
// Static fields outlive the scene's objects, so this callback puts them back to their starting
// values when StaticState runs it.
const bool registered = StaticState::Register([] {
    ElementHandle::current = nullptr;
    ElementHandle::handleGizmoUpdate = 0;
    ElementHandle::showRemoteHandle = false;
    ElementHandle::remoteHandleWasVisible = false;
});

SceneObject* Named(const char* name, SceneObject* root) { return Quorvel::Tools::ObjectTools::FindObjectInChildren(name, root); }

void SetLayerRecursively(SceneObject* object, int layer) {
    object->layer = layer;
    for (int i = 0; i < object->GetChildCount(); ++i) SetLayerRecursively(object->GetChild(i), layer);
}

// A NaN or infinity stored in a transform would spread to later results computed from it, so
// vectors are tested before they are written.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string NameOf(const SceneObject* object) { return object ? object->name : std::string("null"); }
}  // namespace

// Scale grips and rotation rings map to the same axes, so one callback serves both tools. With
// None, the rotation branch of ApplyTool turns nothing.
ElementHandle::SubHandles ElementHandle::SubHandleFor(const std::string& name) {
    if (name == "scaleX" || name == "gizmoRotX") return SubHandles::X;
    if (name == "scaleY" || name == "gizmoRotY") return SubHandles::Y;
    if (name == "scaleZ" || name == "gizmoRotZ") return SubHandles::Z;
    if (name == "scaleXY") return SubHandles::XY;
    return SubHandles::None;
}

// Links the parts by name, so renaming a child in the scene breaks its link here. It runs on
// demand through isInitialized, because a product or a placement can be given to the handle before
// Start.
void ElementHandle::Initialize() {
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
    layerList.clear();
    layerMask = 0;
    for (const Ref<SceneObject>* gizmo : {&gizmoRotX, &gizmoRotY, &gizmoRotZ, &gizmoMove, &gizmoScale, &gizmoDepth}) {
        if (!*gizmo) continue;
        const int layer = (*gizmo)->layer;
        // The range test must come first, since shifting by a layer outside 0 to 31 is undefined.
        // A layer already in the mask is skipped: gizmos on layers 8, 8 and 9 give the list 8, 9
        // and the mask 256 + 512 = 768.
        if (layer < 0 || layer > 31 || (layerMask & (1u << layer))) continue;
        layerList.push_back(layer);
        layerMask |= 1u << layer;
    }
    isInitialized = true;
}

void ElementHandle::Start() {
    if (!isInitialized) Initialize();
    InputData::Ensure();
    UpdateHandleGizmos();
    // Marks the present count as handled, so the first Update refreshes again only if another
    // request came in between.
    handleGizmoState = handleGizmoUpdate;
    // Covers a product put into activeProduct directly rather than through SetActiveProduct; it is
    // only parented here, with no change of layer or animation.
    if (element && activeProduct) {
        activeProduct->SetParent(element.Get(), false);
    }
}

void ElementHandle::OnDestroy() {
    // Destroying a handle that is not selected must leave the selection alone.
    if (current == this) current = nullptr;
}

void ElementHandle::Select() {
    SetAsCurrentElement(true);
    HandleGizmoUpdate();
}

// Changes the selection without asking for a gizmo refresh, so the gizmos stay as they are until
// the next count; Select adds that count right after.
void ElementHandle::SetAsCurrentElement(bool doFlash) {
    (void)doFlash;  // the selection flash comes with the scene's element selector
    Log::Info("SetAsCurrentElement " + GetObject()->name);
    current = this;
    Snaploom::SnapHandler::SetMobileSnapElement(this);
    RemoteElementHandle::LinkElementHandle(this);
}

void ElementHandle::UnSelect() {
    Log::Warning("UNSELECT");
    // A late call from a handle that has already lost the selection must not clear the newer one.
    if (current != this) return;
    Log::Info("ClearCurrentElement");
    current = nullptr;
    Snaploom::SnapHandler::SetMobileSnapElement(nullptr);
    HandleGizmoUpdate();
}

// The gizmos change later, in each handle's own Update, so that the handle losing the selection
// hides its gizmos as well as the new one showing its own.
void ElementHandle::HandleGizmoUpdate() { ++handleGizmoUpdate; }

void ElementHandle::UpdateHandleGizmos() {
    // Tool::None matches no gizmo, so it hides them all, as does losing the selection or showing
    // the remote handle.
    const bool shown = current == this && !showRemoteHandle;
    const Tool tool = ElementHandleManager::activeTool;
    auto show = [&](const Ref<SceneObject>& gizmo, Tool itsTool) {
        if (gizmo) gizmo->SetActive(shown && tool == itsTool);
    };
    show(gizmoRotX, Tool::Rotation);
    show(gizmoRotY, Tool::Rotation);
    show(gizmoRotZ, Tool::Rotation);
    show(gizmoMove, Tool::Translation);
    show(gizmoScale, Tool::Scale);
    show(gizmoDepth, Tool::Depth);
}

// Takes charge of the product: the one carried before is destroyed, unless it is the same object
// given again. Null therefore empties the handle and stops before the setup.
void ElementHandle::SetActiveProduct(SceneObject* product) {
    Log::Info("SetActiveProduct(" + NameOf(product) + ")");
    if (SceneObject* previous = activeProduct.Get(); previous && previous != product) Destroy(previous);
    activeProduct = product;
    if (!isInitialized) Initialize();
    Log::Info("element" + NameOf(element.Get()));
    if (!element || !product) return;
    SetLayerRecursively(product, PlacementLayers::kConfig);
    product->SetParent(element.Get(), false);
    product->SetLocalPositionAndRotation(Vector3(), Quaternion::Identity());
    // This also drops any mirroring, so a saved placement must be applied after the product is
    // set; otherwise its negative x is lost.
    product->SetLocalScale(Vector3::one());
    // A product that is a snap piece rests at the handle's origin.
    if (auto* piece = product->GetComponent<Snaploom::SnapPiece>()) piece->MarkRest();
    InitAnimator(product);
    PrepOpening(product);
    Snaploom::SnapHandler::SetMobileSnapElement(this);
}

// Can run again on the same product: an existing "SensOuverture" is reused, and members are
// gathered under it.
void ElementHandle::PrepOpening(SceneObject* product) {
    const Configuration::Product* model = product ? product->GetComponent<Configuration::Product>() : nullptr;
    if (!model) return;
    const auto& p = model->parameters;
    if (p.strings.GetByID("$type") != "PortailCoulissant" || p.ints.GetByID("ContenuSuitSensOuverture") == 1) return;
    SceneObject* sens = Named("SensOuverture", product);
    if (!sens) {
        SceneObject* depth = Named("refProfondeur", product);
        if (!depth) {
            Log::Warning("PrepOpening: " + product->name + " has no refProfondeur");
            return;
        }
        sens = CreateObject("SensOuverture", depth);
        // Half the difference of the two overlaps plus half the width. With RecouvrementD 0.2,
        // RecouvrementG 0.1 and $width 3, x is 0.05 + 1.5 = 1.55.
        const float x = (p.floats.GetByID("RecouvrementD") - p.floats.GetByID("RecouvrementG")) * 0.5f + p.floats.GetByID("$width") * 0.5f;
        sens->SetLocalPosition(Vector3(x, 0, 0));
    }
    for (Configuration::ElementHelper* helper : product->GetComponentsInChildren<Configuration::ElementHelper>(true)) {
        const std::string& id = helper->productComponentID;
        // Searching backwards from position 0 is a prefix test: "R#4" matches, "AR#4" does not.
        // The "Mi" and "Ti" tests accept a match anywhere in the id and respect case.
        const bool moves = id.rfind("R#", 0) == 0 || id.find("Mi") != std::string::npos || id.find("Ti") != std::string::npos || id == "CMh";
        SceneObject* member = helper->GetObject();
        // An ancestor of the pivot must stay where it is, since hanging it under its own
        // descendant would close a loop in the tree.
        if (moves && member != sens && !sens->IsChildOf(member)) member->SetParent(sens, true);
    }
}

void ElementHandle::InverseOpening() {
    SceneObject* product = activeProduct.Get();
    if (!product) return;
    const Configuration::Product* model = product->GetComponent<Configuration::Product>();
    if (model) {
        const auto& ints = model->parameters.ints;
        if (ints.FindIndexFor("ContenuSuitSensOuverture") < 0 || ints.GetByID("ContenuSuitSensOuverture") == 1) PrepOpening(product);
    }
    Vector3 scale = product->GetLocalScale();
    // Flips rather than sets the side, so a second call restores the first one. Callers that want
    // a given side must compare with IsMirrored first.
    scale.x = -scale.x;
    product->SetLocalScale(scale);
    const float side = Mathf::Sign(scale.x);
    SceneObject* sens = Named("SensOuverture", GetObject());
    if (sens) {
        Vector3 s = sens->GetLocalScale();
        // Taking the absolute value first ties the sign to the product's side, whatever it was
        // before. A product at -1 and this pivot at -1 multiply to a positive x, so the members
        // move to the other side without being mirrored themselves, if nothing between them flips
        // too.
        s.x = side * std::fabs(s.x);
        sens->SetLocalScale(s);
        if (model) {
            const auto& f = model->parameters.floats;
            Log::Info(std::to_string((f.GetByID("$width") + f.GetByID("RecouvrementD")) * 0.5f) + " >>> " +
                      std::to_string(std::max(f.GetByID("QueueGuidageH"), f.GetByID("QueueGuidageB"))));
        }
    }
    if (SceneObject* holder = Named("Sockets", GetObject())) {
        Vector3 s = holder->GetLocalScale();
        // The sockets take the same sign and the pivot's x size, or a size of 1 when there is no
        // pivot.
        s.x = side * (sens ? std::fabs(sens->GetLocalScale().x) : 1.0f);
        holder->SetLocalScale(s);
    }
}

void ElementHandle::InitAnimator(SceneObject* product) {
    // The opening animation sits on the root of the product shown (fences and walls have none).
    auto* animation = product ? product->GetComponentInChildren<Configuration::ElementAnimation>(true) : nullptr;
    if (!animation) {
        Log::Info("No opening animation on " + NameOf(product));
        opening = nullptr;
        return;
    }
    opening = animation;
    animation->Init(*product);
    animator = animation->GetObject()->GetComponent<Animator>();
}

// The product's own opening animation goes first; the Animator's "toggle" trigger serves only when
// `opening` is empty.
void ElementHandle::PlayAnimation() {
    Log::Info("Setting toggle");
    if (Configuration::ElementAnimation* animation = opening.Get()) animation->Play();
    else if (Animator* playing = animator.Get()) playing->SetTrigger("toggle");
}

// Each pivot holds one axis, so one angle is read from each instead of splitting a combined
// rotation. A missing pivot gives 0 and a missing container a scale of 1.
SceneData ElementHandle::GetSceneData() const {
    SceneData data;
    data.pos = GetObject()->GetLocalPosition();
    data.rot = Vector3(refX ? refX->GetLocalEulerAngles().x : 0.0f, refY ? refY->GetLocalEulerAngles().y : 0.0f,
                       refZ ? refZ->GetLocalEulerAngles().z : 0.0f);
    data.scale = element ? element->GetLocalScale() : Vector3::one();
    // A product whose opening was reversed is mirrored inside the container: the record keeps
    // that as a negative x scale, so that saving and reopening the project keep the side.
    if (IsMirrored()) data.scale.x = -data.scale.x;
    return data;
}

bool ElementHandle::IsMirrored() const {
    const SceneObject* product = activeProduct.Get();
    return product && product->GetLocalScale().x < 0.0f;
}

// Keeps a copy until it is applied; registering again before that replaces it.
void ElementHandle::RegisterElementSceneTransformProperties(const SceneData& data) {
    Log::Info("REGISTERING SCENE ELEMENT CONFIG " + GetObject()->name);
    sceneData = data;
}

void ElementHandle::ApplyElementSceneTransformProperties() {
    Log::Info("APPLYING REGISTERED SCENE ELEMENT CONFIG ");
    if (!sceneData) {
        Log::Warning("ElementHandle - SceneData is null while ApplyElementSceneTransformProperties");
        return;
    }
    if (!isInitialized) Initialize();
    const SceneData data = *sceneData;
    const Vector3& p = data.pos;
    Log::Info(GetObject()->name + " > (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    // Position, turns and scale are tested separately, so a bad value in one does not keep the
    // others from being applied.
    if (Finite(data.pos)) GetObject()->SetLocalPosition(data.pos);
    if (Finite(data.rot)) {
        if (refY) {
            refY->SetLocalRotation(Quaternion::Identity());
            refY->SetLocalRotation(Quaternion::AngleAxis(data.rot.y, Vector3::up()) * refY->GetLocalRotation());
        }
        if (refZ) refZ->SetLocalRotation(refZ->GetLocalRotation() * Quaternion::AngleAxis(data.rot.z, Vector3::forward()));
        if (refX) refX->SetLocalRotation(refX->GetLocalRotation() * Quaternion::AngleAxis(data.rot.x, Vector3::right()));
    }
    if (element && Finite(data.scale)) {
        element->SetLocalScale(Vector3(std::fabs(data.scale.x), data.scale.y, data.scale.z));
        // The container gets the size and the product the side. A record with x = -1.2 sets the
        // container to 1.2 and reverses the opening only if the product is not mirrored yet.
        if ((data.scale.x < 0.0f) != IsMirrored()) InverseOpening();
    }
    // A record is applied once; another call without a new registration only logs the warning.
    sceneData.reset();
}

// Leaves the product's own scale alone, so a reversed opening stays reversed.
void ElementHandle::ResetState() {
    Log::Info("ResetState");
    GetObject()->SetLocalPosition(Vector3(0, 0, 4));
    for (const Ref<SceneObject>* pivot : {&refX, &refY, &refZ})
        if (*pivot) (*pivot)->SetLocalRotation(Quaternion::Identity());
    if (element) element->SetLocalScale(Vector3::one());
}

// Without a main camera the answer is false while showRemoteHandle stays false too, so the two
// results are not always opposites.
bool ElementHandle::CheckFrustrum() {
    showRemoteHandle = false;
    const Camera* camera = Camera::GetMain();
    if (!camera) return false;
    const auto planes = camera->GetFrustumPlanes();  // left, right, bottom, top, near, far
    const Vector3 p = GetObject()->GetPosition();
    // A distance of zero or more is the inner side of the plane. The offsets follow the world
    // axes, so turning the handle does not change the test.
    left = planes[0].GetDistanceToPoint(p + Vector3(-0.5f, 0.0f, -0.3f)) >= 0.0f;
    right = planes[1].GetDistanceToPoint(p + Vector3(0.5f, 0.0f, -0.3f)) >= 0.0f;
    bottom = planes[2].GetDistanceToPoint(p + Vector3(0.0f, -0.5f, 0.0f)) >= 0.0f;
    top = planes[3].GetDistanceToPoint(p + Vector3(0.0f, 0.5f, 0.0f)) >= 0.0f;
    const bool inside = left && bottom && right && top;
    showRemoteHandle = !inside;
    return inside;
}

void ElementHandle::SwitchToRemoteHandle() {
    if (RemoteElementHandle* remote = RemoteElementHandle::instance.Get()) remote->TakeOverFrom(*this);
    for (const Ref<SceneObject>* gizmo : {&gizmoRotX, &gizmoRotY, &gizmoRotZ, &gizmoMove, &gizmoScale, &gizmoDepth})
        if (*gizmo) (*gizmo)->SetActive(false);
    // Records the change, so that the next input step does not hand over a second time.
    remoteHandleWasVisible = showRemoteHandle;
}

void ElementHandle::Update() {
    if (!isInitialized) Initialize();
    if (handleGizmoState < handleGizmoUpdate) {
        UpdateHandleGizmos();
        handleGizmoState = handleGizmoUpdate;
    }
    if (current == this) InputStep();
}

// Moves along the handle's own axes but limits the height in world space, since a turned handle
// can sink through a move on any of them. With groundLevel 0, a world y of -0.3 is put back to 0.
void ElementHandle::MoveBy(const Vector3& ownAxesDelta) {
    if (!Finite(ownAxesDelta)) return;
    SceneObject* self = GetObject();
    self->Translate(ownAxesDelta, Space::Self);
    Vector3 world = self->GetPosition();
    if (world.y < groundLevel) {
        world.y = groundLevel;
        self->SetPosition(world);
    }
}

// The factors are divided by the screen width, so a drag over the same share of the screen has the
// same effect at any resolution. The two points matter only to the Z ring and the scale tool.
void ElementHandle::ApplyTool(Tool tool, SubHandles sub, const Vector2& delta, const Vector3& rotationPoint, const Vector3& scalePoint) {
    const float dx = delta.x, dy = delta.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    const float width = HandleMath::SafeWidth(Input::GetScreenWidth());
    switch (tool) {
        case Tool::Rotation: {
            // With a width of 1000 and the default factor of 360, k is 0.36 degrees per pixel, so
            // a drag of 100 pixels turns 36 degrees.
            const float k = rotateFactor / width;
            if (sub == SubHandles::X && refX) refX->Rotate(Vector3(dy, 0, 0) * k, Space::Self);
            else if (sub == SubHandles::Y && refY) refY->Rotate(Vector3(0, -dx, 0) * k, Space::Self);
            else if (sub == SubHandles::Z && refZ) {
                // On the Z ring the same drag must turn one way or the other depending on where
                // the ring was grabbed, so the multipliers come from the grabbed point.
                const Vector2 m = HandleMath::QuadrantMultipliers(rotationPoint, dirParam);
                refZ->Rotate(Vector3(0, 0, HandleMath::ZRingDegrees(m, dx, dy, rotateFactor, width)), Space::Self);
            }
            break;
        }
        case Tool::Translation: MoveBy(Vector3(dx, dy, 0) * (moveFactor / width)); break;
        case Tool::Depth: {
            MoveBy(Vector3(0, 0, dy) * (moveFactor / width));
            SceneObject* self = GetObject();
            Vector3 local = self->GetLocalPosition();
            // Runs after MoveBy because that move follows the handle's own axes, while this stop
            // is measured in the parent's space.
            if (local.z < 1.0f) {
                local.z = 1.0f;
                self->SetLocalPosition(local);
            }
            break;
        }
        case Tool::Scale: {
            if (!element) break;
            // The change is subtracted from the present scale, and BoundScale limits the result
            // before it is stored.
            const Vector3 d = HandleMath::ScaleChange(sub, scalePoint, dx, dy, scaleFactor, width);
            element->SetLocalScale(
                HandleMath::BoundScale(element->GetLocalScale() - d, sub, allowedDeformationFactor, minimalScaleFactor));
            break;
        }
        case Tool::None: break;
    }
}

void ElementHandle::InputStep() {
    const bool inView = CheckFrustrum();
    // Only the first frame out of view hands over. Later ones pass this test and leave at the
    // showRemoteHandle check below.
    if (!inView && !remoteHandleWasVisible) {
        SwitchToRemoteHandle();
        return;
    }
    if (remoteHandleWasVisible && !showRemoteHandle) {
        // A drag that brings the element back into view goes on moving it.
        const RemoteElementHandle* remote = RemoteElementHandle::instance.Get();
        gesture_ = remote && remote->InGesture() && Input::GetPointer();
    }
    remoteHandleWasVisible = showRemoteHandle;
    if (showRemoteHandle) return;

    const Tool tool = ElementHandleManager::activeTool;
    // Comes before the check for Tool::None, so presses and releases are followed even while no
    // tool is active.
    FollowPointerGesture(gesture_, activeSubHandle, hitPoint, layerMask, &SubHandleFor);
    if (tool == Tool::None) return;
    if (gesture_ && Input::GetPointer() && Input::GetTouchCount() < 2) {
        const Vector2 delta = InputData::GetMouseDelta();
        deltaPos = Vector3(delta.x, delta.y, 0);
        // The hit point is brought into the space of the pivot or gizmo, so that the grabbed side
        // is judged correctly however the handle is turned.
        const Vector3 q = refY ? refY->InverseTransformPoint(hitPoint) : hitPoint;
        const Vector3 s = gizmoScale ? gizmoScale->InverseTransformPoint(hitPoint) : hitPoint;
        ApplyTool(tool, activeSubHandle, delta, q, s);
    }
    TwoFingerAndWheelStep(tool);
}

void ElementHandle::TwoFingerAndWheelStep(Tool tool) {
    float pixels = 0.0f;
    if (Input::GetTouchCount() >= 2) {
        const float span = (Input::GetTouch(0).position - Input::GetTouch(1).position).Magnitude();
        // The first frame of a pinch only stores the span, or the whole finger distance would
        // count as movement. A span going from 200 to 230 gives 30 pixels.
        if (pinchSpan_ > 0.0f) pixels = span - pinchSpan_;
        pinchSpan_ = span;
    } else {
        pinchSpan_ = 0.0f;
        const float wheel = Input::GetScrollDelta().y;
        if (wheel != 0.0f && !ElementHandleManager::IsOnGUI(Input::GetPointerPosition(), PlacementLayers::kIgnoreOnGUI))
            pixels = wheel * wheelPixels;
    }
    if (pixels == 0.0f || !std::isfinite(pixels)) return;
    // Spreading the fingers or turning the wheel away pushes the element away or makes it bigger.
    if (tool == Tool::Depth) ApplyTool(Tool::Depth, SubHandles::None, Vector2(0, pixels), Vector3(), Vector3());
    else if (tool == Tool::Scale && element) {
        // With a width of 1000 and the default factor of 2, one wheel step of 40 pixels adds 40 *
        // 0.002 = 0.08 to each axis before the bounds.
        const float k = scaleFactor / HandleMath::SafeWidth(Input::GetScreenWidth());
        element->SetLocalScale(HandleMath::BoundScale(element->GetLocalScale() + Vector3::one() * (pixels * k), SubHandles::XY,
                                                      allowedDeformationFactor, minimalScaleFactor));
    }
}

}  // namespace Configurator
