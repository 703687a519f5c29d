/*
 * Manages a piece's sockets, finds the ones free to mate, and hands a snapped placement over to
 * the handle when the pointer is released. Sockets are children of a holder object and are read
 * from the scene at each query, so there is no separate list to keep in step. The two
 * nearest-socket searches share one filter and differ in how they measure distance. MarkRest has
 * to run before a snap moves the piece, because Update compares with that placement and restores
 * it. SnapGroup treats the pieces below one object as a whole.
 */
#include "placement/SnapPiece.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include "geometry/ObjectTools.h"
#include "placement/ElementHandle.h"
#include "placement/SnapSocket.h"
#include "placement/SnaploomScene.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Camera.h"

namespace Snaploom {

using namespace Engine;

namespace {

// The seed is fixed, so the same sequence of requests gives the same picks in each run. All pieces
// draw from this one engine.
std::mt19937& Random() {
    static std::mt19937 engine(20270102u);
    return engine;
}

SnapSocket* Pick(const std::vector<SnapSocket*>& list) {
    // Tested first because size() - 1 would wrap around to a huge index for an empty list.
    if (list.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(Random())];
}

// The next generated socket name after `last`: its trailing digits, "-" and blanks stripped, then
// "-" and the stripped number + 1 (1 + 1 when there was no positive number).
std::string NextSocketName(const std::string& last) {
    std::size_t end = last.size();
    while (end > 0 && (std::isdigit(static_cast<unsigned char>(last[end - 1])) || last[end - 1] == '-' || last[end - 1] == ' ')) --end;
    const std::string stem = last.substr(0, end);
    std::size_t first = last.size();
    while (first > end && std::isdigit(static_cast<unsigned char>(last[first - 1]))) --first;
    const std::string digits = last.substr(first);
    long number = 0;
    // Nine digits fit in a long on any platform, so stol cannot overflow. A longer run counts as
    // no number: "A-1234567890" gives "A-2".
    if (!digits.empty() && digits.size() < 10) number = std::stol(digits);
    if (number <= 0) number = 1;
    // "Socket" becomes "Socket-2", and "Socket-2" becomes "Socket-3".
    return stem + "-" + std::to_string(number + 1);
}

std::string VectorText(const Vector3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

}  // namespace

SnapPiece* SnapPiece::PieceOf(const SceneObject* object) { return object ? object->GetComponentInParent<SnapPiece>(true) : nullptr; }

void SnapPiece::Start() {
    GetHolder();
    // A rest placement marked by SnapHandler::InitializeSnap is kept; marking again here could
    // record a place that snapping has already changed.
    if (!hasRest) MarkRest();
    // Zero stands for "not set" and takes the scene's default.
    if (editor_ScaleSockets == 0.0f) editor_ScaleSockets = SnaploomScene::Get()->socketMeshDefaultScale;
}

// Looks for the holder by name among the direct children and creates it when missing, so even a
// query such as sockets() can add an object to the piece.
SceneObject* SnapPiece::GetHolder() {
    SceneObject* self = GetObject();
    for (int i = 0; i < self->GetChildCount(); ++i)
        if (self->GetChild(i)->name == kHolderName) return self->GetChild(i);
    return CreateObject(kHolderName, self);
}

// The result follows the holder's child order, which is therefore what the "first" queries go by.
// Children without a SnapSocket are left out.
std::vector<SnapSocket*> SnapPiece::sockets() {
    std::vector<SnapSocket*> found;
    SceneObject* holder = GetHolder();
    for (int i = 0; i < holder->GetChildCount(); ++i)
        if (SnapSocket* socket = holder->GetChild(i)->GetComponent<SnapSocket>()) found.push_back(socket);
    return found;
}

Bounds SnapPiece::roomBounds() const {
    // The box starts as a point at the piece's position. It therefore includes that position
    // whatever the colliders are, and a piece without colliders gets a box of zero size.
    Bounds bounds(GetObject()->GetPosition(), Vector3());
    for (const BoxCollider* box : GetObject()->GetComponentsInChildren<BoxCollider>(true))
        bounds.Encapsulate(Bounds(box->center, box->size).Transformed(box->GetObject()->GetLocalToWorldMatrix()));
    for (const MeshCollider* collider : GetObject()->GetComponentsInChildren<MeshCollider>(true))
        if (const auto mesh = collider->GetSharedMesh())
            bounds.Encapsulate(mesh->GetBounds().Transformed(collider->GetObject()->GetLocalToWorldMatrix()));
    return bounds;
}

SnapGroup* SnapPiece::group() const { return GetObject()->GetComponentInParent<SnapGroup>(true); }

SnapSocket* SnapPiece::CreateSocket(const std::optional<std::string>& name) {
    std::string chosen;
    if (name) {
        // A given name is used as it is, without a check for duplicates.
        chosen = *name;
    } else {
        std::vector<std::string> names;
        for (SnapSocket* socket : sockets()) names.push_back(socket->GetObject()->name);
        std::sort(names.begin(), names.end());
        chosen = names.empty() ? std::string("Socket") : NextSocketName(names.back());
    }
    SceneObject* object = CreateObject(chosen, GetHolder());
    object->SetLocalPosition(Vector3());
    return object->AddComponent<SnapSocket>();
}

// Names can repeat, since CreateSocket accepts any; the first match in child order is returned.
SnapSocket* SnapPiece::GetFirstSocketNamed(const std::string& name) {
    for (SnapSocket* socket : sockets())
        if (socket->GetObject()->name == name) return socket;
    return nullptr;
}

int SnapPiece::CountTotalSockets() { return static_cast<int>(sockets().size()); }
int SnapPiece::CountUnconnectedSockets() { return static_cast<int>(GetAllUnconnectedSockets().size()); }

std::vector<SnapSocket*> SnapPiece::GetAllConnectedSockets() {
    std::vector<SnapSocket*> found;
    for (SnapSocket* socket : sockets())
        if (socket->isConnected()) found.push_back(socket);
    return found;
}

std::vector<SnapSocket*> SnapPiece::GetAllUnconnectedSockets() {
    std::vector<SnapSocket*> found;
    for (SnapSocket* socket : sockets())
        if (!socket->isConnected()) found.push_back(socket);
    return found;
}

SnapSocket* SnapPiece::GetFirstUnconnectedSocket() {
    const auto free = GetAllUnconnectedSockets();
    return free.empty() ? nullptr : free.front();
}

// A socket qualifies when it is free and its own CanConnectTo accepts `other`. The "has", "first"
// and "random" queries for a given socket all build on this list.
std::vector<SnapSocket*> SnapPiece::GetAllSocketsAvailableFor(const SnapSocket& other) {
    std::vector<SnapSocket*> found;
    for (SnapSocket* socket : sockets())
        if (!socket->isConnected() && socket->CanConnectTo(other)) found.push_back(socket);
    return found;
}

bool SnapPiece::HasSocketAvailableToConnectTo(const SnapSocket& other) { return !GetAllSocketsAvailableFor(other).empty(); }

SnapSocket* SnapPiece::GetFirstAvailableSocketForSocket(const SnapSocket& other) {
    const auto found = GetAllSocketsAvailableFor(other);
    return found.empty() ? nullptr : found.front();
}

SnapSocket* SnapPiece::GetRandomSocket() { return Pick(sockets()); }
SnapSocket* SnapPiece::GetRandomUnconnectedSocket() { return Pick(GetAllUnconnectedSockets()); }
SnapSocket* SnapPiece::GetRandomAvailableSocket(const SnapSocket& other) { return Pick(GetAllSocketsAvailableFor(other)); }

namespace {

// The nearest of the sockets that are free and, when `socketToConnectTo` is given, can take it,
// by the distance `distanceOf` gives (none for a socket it leaves out); counts the ones refused.
struct NearestSocket {
    SnapSocket* socket = nullptr;
    // Also the outer limit: a socket 9999 or more away is not picked, even when the caller sets no
    // maximum.
    float distance = 9999.0f;
    int cannot = 0;
    int connected = 0;
};

NearestSocket FindNearestSocket(const std::vector<SnapSocket*>& sockets, const SnapSocket* socketToConnectTo,
                                const std::function<std::optional<float>(const SnapSocket&)>& distanceOf) {
    NearestSocket nearest;
    for (SnapSocket* socket : sockets) {
        // Tested before compatibility, so a socket that is both connected and incompatible is
        // counted only as connected.
        if (socket->isConnected()) {
            ++nearest.connected;
            continue;
        }
        if (socketToConnectTo && !socket->CanConnectTo(*socketToConnectTo)) {
            ++nearest.cannot;
            continue;
        }
        const std::optional<float> distance = distanceOf(*socket);
        // The strict comparison keeps the earlier of two equally near sockets: distances 5, 3, 3
        // pick the second one.
        if (distance && *distance < nearest.distance) {
            nearest.distance = *distance;
            nearest.socket = socket;
        }
    }
    return nearest;
}

}  // namespace

SnapSocket* SnapPiece::NearestUnconnectedSocket(const Vector3& point, float maxDistance, const SnapSocket* socketToConnectTo,
                                                bool showDebugMessages) {
    const NearestSocket nearest = FindNearestSocket(sockets(), socketToConnectTo, [&](const SnapSocket& socket) -> std::optional<float> {
        return (socket.attachPoint() - point).Magnitude();
    });
    const float best = nearest.distance;
    SnapSocket* const result = nearest.socket;
    const int cannot = nearest.cannot, connected = nearest.connected;
    if (showDebugMessages)
        Log::Info("Snaploom: On current room under cursor, num CANT connect to = " + std::to_string(cannot) +
                  ", num already connected = " + std::to_string(connected));
    // A maximum of 0 means no limit. Otherwise the limit itself is included: with 2, a socket at 2
    // is returned and one at 2.1 is not. When nothing qualified, result is null on either path.
    if (maxDistance == 0.0f || best <= maxDistance) return result;
    if (showDebugMessages)
        Log::Info("Snaploom: NearestUnconnectedSocket: shortest distance from point " + VectorText(point) +
                  " to an unconnected socket on piece " + GetObject()->name + " is too far away to be returned = " + std::to_string(best));
    return nullptr;
}

SnapSocket* SnapPiece::NearestUnconnectedSocketScreenSpace(const Vector2& screenPoint, const Camera& camera, float maxPixels,
                                                           const SnapSocket* socketToConnectTo, bool showDebugMessages) {
    const NearestSocket nearest = FindNearestSocket(sockets(), socketToConnectTo, [&](const SnapSocket& socket) -> std::optional<float> {
        const Vector3 onScreen = camera.WorldToScreenPoint(socket.attachPoint());
        // A point behind the camera projects through it onto the screen: it is not under the pointer.
        if (!(onScreen.z > 0.0f)) return std::nullopt;
        // Distance is measured in screen x and y only, so a far socket can win over a near one if
        // it appears closer to the point.
        return (Vector2(onScreen.x, onScreen.y) - screenPoint).Magnitude();
    });
    const float best = nearest.distance;
    SnapSocket* const result = nearest.socket;
    const int cannot = nearest.cannot, connected = nearest.connected;
    if (showDebugMessages)
        Log::Info("Snaploom: NearestUnconnectedSocketScreenSpace: On current room under cursor, num CANT connect to = " +
                  std::to_string(cannot) + ", num already connected = " + std::to_string(connected));
    if (maxPixels == 0.0f || best <= maxPixels) return result;
    if (showDebugMessages)
        Log::Info("Snaploom: NearestUnconnectedSocketScreenSpace: shortest distance from point (" + std::to_string(screenPoint.x) + ", " +
                  std::to_string(screenPoint.y) + ") to an unconnected socket on piece " + GetObject()->name +
                  " is too far away to be returned = " + std::to_string(best));
    return nullptr;
}

SnapPiece* SnapPiece::FirstSnapPieceAlongRayWithAvailableSockets(const Ray& ray, std::vector<RaycastHit>& hits,
                                                                 const SnapSocket* socketToConnectTo) {
    // Emptied first, so that a search without a result leaves no hits from an earlier call.
    hits.clear();
    float best = 9999.0f;
    SnapPiece* result = nullptr;
    for (const RaycastHit& hit : Physics::RaycastAll(ray)) {
        SnapPiece* piece = PieceOf(hit.object.Get());
        // The piece never finds itself, and the smallest distance is kept, so the order in which
        // the hits arrive does not matter.
        if (!piece || piece == this || !(hit.distance < best)) continue;
        if (socketToConnectTo && !piece->HasSocketAvailableToConnectTo(*socketToConnectTo)) continue;
        best = hit.distance;
        result = piece;
    }
    if (!result) return nullptr;
    // The winner is known only after the first pass, so the ray is cast again to collect all the
    // hits on that piece, not just the nearest.
    for (const RaycastHit& hit : Physics::RaycastAll(ray))
        if (PieceOf(hit.object.Get()) == result) hits.push_back(hit);
    return result;
}

void SnapPiece::DisconnectAllSockets() {
    // The loop runs over a separate list of the connected sockets, so disconnecting them does not
    // disturb it.
    for (SnapSocket* socket : GetAllConnectedSockets()) socket->DisconnectWithoutMoving(false);
}

void SnapPiece::MarkRest() {
    restLocalPosition = GetObject()->GetLocalPosition();
    restLocalRotation = GetObject()->GetLocalRotation();
    hasRest = true;
}

void SnapPiece::Update() {
    if (!Input::GetPointerUp()) return;
    // Done ahead of the returns below, so a release also disconnects a piece that has no handle or
    // still stands at rest.
    DisconnectAllSockets();
    SceneObject* self = GetObject();
    SceneObject* parent = self->GetParent();
    Configurator::ElementHandle* handle = parent ? parent->GetComponentInParent<Configurator::ElementHandle>(true) : nullptr;
    if (!handle) return;
    if (self->GetLocalPosition() == restLocalPosition && self->GetLocalRotation() == restLocalRotation) return;
    // The handle takes over what snapping changed and the piece goes back to its rest placement,
    // so that the product stays where it is seen. Objects between the handle's pivots and the
    // piece (a content holder, a turned pivot) keep their own placement.
    if (!handle->isInitialized) handle->Initialize();
    // Taken before the pivots turn, because turning them can swing the piece to another world
    // position.
    const Vector3 seenAt = self->GetPosition();
    if (self->GetLocalRotation() != restLocalRotation) {
        const SceneObject* innermost = handle->refZ.Get();
        // Rotation from the innermost pivot down to the piece's parent, and above the pivots.
        const Quaternion between =
            innermost ? Quaternion::Inverse(innermost->GetRotation()) * parent->GetRotation() : Quaternion::Identity();
        const SceneObject* outer = handle->refY ? handle->refY->GetParent() : nullptr;
        const Quaternion above = outer ? outer->GetRotation() : Quaternion::Identity();
        // The piece's world rotation is above * pivots * between * rest, so pivots is found by
        // multiplying with the inverses of the others, each on its own side. With above and
        // between at identity, a world turn of 90 degrees about y and a rest turn of 30 leave 60
        // for the pivots.
        const Quaternion pivots =
            Quaternion::Inverse(above) * self->GetRotation() * Quaternion::Inverse(restLocalRotation) * Quaternion::Inverse(between);
        const Vector3 e = pivots.GetEulerAngles();
        // Each pivot receives one angle only, with refY taken as the outermost and refZ as the
        // innermost, matching how above and between were measured.
        if (handle->refX) handle->refX->SetLocalEulerAngles(Vector3(e.x, 0, 0));
        if (handle->refY) handle->refY->SetLocalEulerAngles(Vector3(0, e.y, 0));
        if (handle->refZ) handle->refZ->SetLocalEulerAngles(Vector3(0, 0, e.z));
        self->SetLocalRotation(restLocalRotation);
    }
    SceneObject* handleObject = handle->GetObject();
    // The parent's transform is read after the pivots have turned. With an unturned, unscaled
    // parent at x = 5, a rest of 0 and the piece seen at 7, the handle moves by 2; back at rest,
    // the piece still shows at 7.
    handleObject->SetPosition(handleObject->GetPosition() + (seenAt - parent->TransformPoint(restLocalPosition)));
    self->SetLocalPosition(restLocalPosition);
}

std::vector<SnapPiece*> SnapGroup::pieces() const { return GetObject()->GetComponentsInChildren<SnapPiece>(true); }

Bounds SnapGroup::AggregatedBounds() const {
    const auto all = pieces();
    // A group without pieces gets a box of zero size at its own position.
    if (all.empty()) return Bounds(GetObject()->GetPosition(), Vector3());
    // Starting from the first piece's box keeps a group origin that lies away from the pieces from
    // stretching the result.
    Bounds bounds = all.front()->roomBounds();
    for (const SnapPiece* piece : all) bounds.Encapsulate(piece->roomBounds());
    return bounds;
}

std::vector<Bounds> SnapGroup::CongregatedBounds() const {
    std::vector<Bounds> list;
    for (const SnapPiece* piece : pieces()) list.push_back(piece->roomBounds());
    return list;
}

void SnapGroup::ReCenter(const Vector3& newCenter) {
    SceneObject* self = GetObject();
    std::vector<std::pair<SceneObject*, std::pair<Vector3, Quaternion>>> placed;
    // World placements are recorded before the group moves, because the children move with it.
    // Writing them back changes only the group's origin: if an unturned, unscaled group goes from
    // x = 0 to 3, a child at 1 stays at 1 and its local x becomes -2.
    for (int i = 0; i < self->GetChildCount(); ++i)
        placed.push_back({self->GetChild(i), {self->GetChild(i)->GetPosition(), self->GetChild(i)->GetRotation()}});
    self->SetPosition(newCenter);
    for (auto& [child, where] : placed) child->SetPositionAndRotation(where.first, where.second);
}

}  // namespace Snaploom
