/*
 * Gives products their typed sockets and, each frame, looks for a socket the moving product can
 * snap to. SetMobileSnapElement stores the handle in a static, and LookUpPiece derives
 * mobileSnapPiece from it, retrying on a timer while the product has no piece. LateUpdate first
 * checks that the piece still belongs to that handle, then runs the search in a fixed order:
 * FollowPointer, FindCandidate, Apply. The statics describe one mobile element at a time.
 */
#include "placement/SnapHandler.h"

#include <cmath>

#include "geometry/SizeTools.h"
#include "placement/ElementHandle.h"
#include "placement/SnapJointLibrary.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSocket.h"
#include "placement/SnaploomScene.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "product/Product.h"

namespace Snaploom {

using namespace Engine;

Ref<SnapHandler> SnapHandler::instance;
Ref<Configurator::ElementHandle> SnapHandler::mobileSnapElement;
Ref<SnapPiece> SnapHandler::mobileSnapPiece;

namespace {
const bool registered = StaticState::Register([] {
    SnapHandler::instance = nullptr;
    SnapHandler::mobileSnapElement = nullptr;
    SnapHandler::mobileSnapPiece = nullptr;
});

constexpr const char* kLookUpKey = "GetSnapPiece";

// CreateSocket leaves the new socket at its holder's origin, so the placement is set afterwards.
// When Load finds no valid joint the socket is still created, with a null joint.
void AddSocket(SnapPiece& piece, const std::string& name, const std::string& joint, const Vector3& position, float turn) {
    SnapSocket* socket = piece.CreateSocket(name);
    socket->GetObject()->SetLocalPosition(position);
    socket->GetObject()->SetLocalRotation(Quaternion::AngleAxis(turn, Vector3::up()));
    socket->sharedJoint = SnapJointLibrary::Load(joint);
}

// The unscaled width of the post template the product names.
float PostWidth(const Configuration::Product& product, const char* code) {
    const SceneObject* post = product.parameters.templates.GetByID(code).Get();
    // A missing template gives 0, which puts a fence's post sockets exactly on its ends.
    return post ? std::fabs(Quorvel::Tools::SizeTools::GetSize(post, false).x) : 0.0f;
}

// Where a gate meets its neighbour: on the centre line of its own post ("PoteauG", "PoteauD") when
// it carries one, so that a fence's end post stands in the gate's post rather than in its opening;
// at the end of its width otherwise.
Vector3 GateEnd(const SceneObject& product, const char* post, float x) {
    // Only direct children are looked at, and only the x of the post is kept. For a gate 4 wide
    // with a "PoteauG" at x = -1.95 the left socket lands at -1.95; without that post it lands at
    // -2.
    for (int i = 0; i < product.GetChildCount(); ++i)
        if (const SceneObject* child = product.GetChild(i); child->name == post) return Vector3(child->GetLocalPosition().x, 0, 0);
    return Vector3(x, 0, 0);
}

// The local position of an element plus that of its "snapRef" child.
Vector3 SnapRefOf(const Configuration::Product& product, const char* code) {
    const SceneObject* element = product.parameters.objects.GetByID(code).Get();
    // Without the element the socket falls back to the product's origin.
    if (!element) return Vector3();
    const SceneObject* ref = element->Find("snapRef");
    return element->GetLocalPosition() + (ref ? ref->GetLocalPosition() : Vector3());
}
}  // namespace

void SnapHandler::Awake() { instance = this; }

void SnapHandler::OnEnable() {
    Log::Info("SNAP ENABLED");
    UpdateState();
}

void SnapHandler::OnDisable() { Log::Info("SNAP DISABLED"); }

void SnapHandler::UpdateState() {
    if (Configurator::ElementHandle* handle = mobileSnapElement.Get()) handle->SetAsCurrentElement(false);
}

void SnapHandler::LateUpdate() {
    // A product taken out of the mobile element (left in the scene under a handle of its own) is
    // no longer the one that moves: look again.
    if (SnapPiece* held = mobileSnapPiece.Get(); held && held->GetObject()->GetComponentInParent<Configurator::ElementHandle>(true) != mobileSnapElement.Get())
        LookUpPiece();
    SnapPiece* piece = mobileSnapPiece.Get();
    // A new piece, or the release that handed the piece's place to its handle: start afresh.
    if (piece != currentPiece.Get() || Input::GetPointerUp()) {
        search.Reset();
        currentPiece = piece;
    }
    const Configurator::ElementHandle* handle = mobileSnapElement.Get();
    const Camera* camera = Camera::GetMain();
    if (!piece || !handle || !camera) return;
    const Vector3 hp = handle->GetObject()->GetPosition();
    // The value kept is the handle's world z, not its distance from the camera.
    search.currentDistanceToPositionAt = hp.z;
    const Vector3 onScreen = camera->WorldToScreenPoint(hp);
    // The search is given the handle's screen point. A snapped piece can stand away from its
    // handle, so its own screen point would not tell how far the drag has gone.
    const Vector2 s(onScreen.x, onScreen.y);
    // Without a snap the piece stands at its rest place in the handle.
    if (!search.FollowPointer(*piece, *camera, s)) piece->GetObject()->SetLocalPosition(piece->restLocalPosition);
    const SnapCandidate candidate = search.FindCandidate(*piece, *camera, maxPixelSeperation, SnaploomScene::Get()->showDebugMessages, uiText.Get());
    search.Apply(*piece, *camera, s, candidate, parseSnapsWithMouseWheel ? Input::GetScrollDelta().y : 0.0f);
}

void SnapHandler::OnDestroy() {
    // Another handler may have put itself here in its own Awake, and then its reference must stay.
    if (instance == this) instance = nullptr;
}

SnapPiece* SnapHandler::InitializeSnap(SceneObject* product) {
    if (!product) return nullptr;
    SnapPiece* piece = product->GetComponent<SnapPiece>();
    if (!piece) piece = product->AddComponent<SnapPiece>();
    const auto* model = product->GetComponent<Configuration::Product>();
    // An object without a Product gets a piece but no sockets, and its rest placement is left for
    // SnapPiece::Start to mark.
    if (!model) return piece;
    const auto& p = model->parameters;
    const std::string type = p.strings.GetByID("$type");
    Log::Info("Initializing SNAP¨: " + type);
    // Marked before a snap can move the product, because LateUpdate and SnapPiece::Update both put
    // the piece back to this placement.
    piece->MarkRest();
    const float w = p.floats.GetByID("$width"), h = p.floats.GetByID("$height");
    if (type == "Portail" || type == "Portillon") {
        AddSocket(*piece, "LeftSnap", "SideJoint_Left", GateEnd(*product, "PoteauG", -w / 2), -90);
        AddSocket(*piece, "RightSnap", "SideJoint_Right", GateEnd(*product, "PoteauD", w / 2), 90);
    } else if (type == "PortailCoulissant") {
        AddSocket(*piece, "LeftSnap", "SideJoint_LeftK", GateEnd(*product, "PoteauG", -w / 2), -90);
        AddSocket(*piece, "RightSnap", "SideJoint_RightK", GateEnd(*product, "PoteauD", w / 2), 90);
    } else if (type == "Cloture" || type == "BriseVue") {
        // With a width of 2 and a post 0.1 wide, the first pair of sockets sits on the posts'
        // centre lines at x = -0.95 and 0.95, and the "P" pair on the outer ends at -1 and 1.
        const float post = PostWidth(*model, type == "Cloture" ? "CLMg" : "BVMg");
        AddSocket(*piece, "LeftSnap", "SideJoint_LeftC", Vector3(-w / 2 + post / 2, 0, 0), -90);
        AddSocket(*piece, "RightSnap", "SideJoint_RightC", Vector3(w / 2 - post / 2, 0, 0), 90);
        AddSocket(*piece, "LeftSnapP", "SideJoint_Left", Vector3(-w / 2, 0, 0), -90);
        AddSocket(*piece, "RightSnapP", "SideJoint_Right", Vector3(w / 2, 0, 0), 90);
    } else if (type == "GardeCorps") {
        AddSocket(*piece, "LeftSnap", "SideJoint_LeftGC", SnapRefOf(*model, "GCMg"), -90);
        AddSocket(*piece, "RightSnap", "SideJoint_RightGC", SnapRefOf(*model, "GCMd"), 90);
    } else if (type == "Maconnerie") {
        const SceneObject* first = product->GetChild(0);
        // The depth of the first child moves the "K" sockets forward by half: 0.2 gives z = 0.1.
        // Without a child the depth is 0 and they coincide with the plain end sockets.
        const float d = first ? std::fabs(Quorvel::Tools::SizeTools::GetSize(first, true).z) : 0.0f;
        AddSocket(*piece, "LeftSnap", "SideJoint_Left", Vector3(-w / 2, 0, 0), -90);
        AddSocket(*piece, "RightSnap", "SideJoint_Right", Vector3(w / 2, 0, 0), 90);
        AddSocket(*piece, "LeftSnapK", "SideJoint_LeftK", Vector3(-w / 2, 0, d / 2), -90);
        AddSocket(*piece, "RightSnapK", "SideJoint_RightK", Vector3(w / 2, 0, d / 2), 90);
        if (p.strings.GetByID("$gamme") == "Murets") {
            // These four point inward along the top, the opposite of the sockets at the ends. Each
            // top corner gets two with different joints: the one at -w / 2 has "SideJoint_LeftM"
            // and "SideJoint_Right".
            AddSocket(*piece, "TopLeftSnap", "SideJoint_LeftM", Vector3(-w / 2, h, 0), 90);
            AddSocket(*piece, "TopRightSnap", "SideJoint_RightM", Vector3(w / 2, h, 0), -90);
            AddSocket(*piece, "LeftSnapP", "SideJoint_Left", Vector3(w / 2, h, 0), -90);
            AddSocket(*piece, "RightSnapP", "SideJoint_Right", Vector3(-w / 2, h, 0), 90);
        }
    }
    return piece;
}

void SnapHandler::LookUpPiece() {
    // Everything is read from the statics, because a timed retry calls this without arguments and
    // must see the element that is mobile by then.
    Configurator::ElementHandle* handle = mobileSnapElement.Get();
    SceneObject* product = handle ? handle->activeProduct.Get() : nullptr;
    // The handle may carry the product itself or an object holding it.
    SnapPiece* piece = product ? product->GetComponent<SnapPiece>() : nullptr;
    if (product && !piece) piece = product->GetComponentInChildren<SnapPiece>(true);
    // Only a product the handle still carries moves with it.
    if (piece && piece->GetObject()->GetComponentInParent<Configurator::ElementHandle>(true) != handle) piece = nullptr;
    mobileSnapPiece = piece;
    SnapHandler* self = instance.Get();
    // The retries stop by themselves once a piece is found or the handle has no product. Without a
    // handler instance there is nothing to schedule them on.
    if (product && !mobileSnapPiece && self) self->ScheduleCall(kLookUpKey, 0.5f, [] { LookUpPiece(); });
}

void SnapHandler::SetMobileSnapElement(Configurator::ElementHandle* handle) {
    Log::Info("SetMobileSnapElement(" + std::string(handle ? handle->GetObject()->name : "null") + ")");
    // A retry still waiting for the previous element is dropped; LookUpPiece below schedules a new
    // one if this element needs it.
    if (SnapHandler* self = instance.Get()) self->CancelCall(kLookUpKey);
    if (handle) {
        const SceneObject* product = handle->activeProduct.Get();
        Log::Info("SnapHandler - Active Snap Element is " + std::string(product ? product->name : "null"));
    }
    // Must be set before LookUpPiece, which reads it. A null handle clears the mobile piece and
    // schedules no retry.
    mobileSnapElement = handle;
    LookUpPiece();
}

}  // namespace Snaploom
