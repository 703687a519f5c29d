/*
 * Turns and moves a piece so that two sockets meet face to face, links and unlinks socket pairs,
 * and keeps joined pieces under a common group object. SnapTo does the geometry on the live
 * objects and, if asked, goes on to ConnectWithoutMoving, which first clears old links through
 * DisconnectWithoutMoving. A link is stored on both sockets as socketConnectedTo, so a change has
 * to reach both sides. Grouping follows the links: a join can put both pieces under one parent,
 * and losing the last link takes a piece out of its group. Neither SnapTo nor ConnectWithoutMoving
 * asks CanConnectTo, so compatibility is for the caller to check.
 */
#include "placement/SnapSocket.h"

#include <cmath>
#include <sstream>

#include "placement/SnapJoint.h"
#include "placement/SnapPiece.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace Snaploom {

using namespace Engine;

namespace {
std::string VectorText(const Vector3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}
std::string JointText(const SnapJoint* joint) { return joint ? joint->name : std::string("null"); }
std::string ObjectText(const Object* object) { return object ? object->name : std::string("null"); }

// Places an object at a new world position; its children keep their world placement.
void MoveKeepingChildren(SceneObject* object, const Vector3& position) {
    std::vector<SceneObject*> children;
    for (int i = 0; i < object->GetChildCount(); ++i) children.push_back(object->GetChild(i));
    std::vector<std::pair<Vector3, Quaternion>> placed;
    // World placements are recorded before the parent moves, since moving it carries the children
    // along; they are written back afterwards.
    for (SceneObject* child : children) placed.emplace_back(child->GetPosition(), child->GetRotation());
    object->SetPosition(position);
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetPositionAndRotation(placed[i].first, placed[i].second);
}
}  // namespace

Vector3 SnapSocket::attachPoint() const { return GetObject()->GetPosition(); }
Vector3 SnapSocket::outVector() const { return GetObject()->GetForward(); }
Vector3 SnapSocket::upVector() const { return GetObject()->GetUp(); }
// This and localOutUp use the socket's own space; localOutInParent gives the direction in the
// space of the piece.
Vector3 SnapSocket::localOutDirection() const { return GetObject()->InverseTransformDirection(outVector()); }
Vector3 SnapSocket::localOutUp() const { return GetObject()->InverseTransformDirection(upVector()); }
SnapPiece* SnapSocket::parentPiece() const { return SnapPiece::PieceOf(GetObject()); }

// An offset along world axes, not in the piece's turned space: a piece at (2, 0, 0) with a socket
// at (3, 0, 0) gives (1, 0, 0) however the piece is turned. CalculateChangeForSnapTo depends on
// this, as it applies a world rotation to the offset. localAttachPointInParent gives the point in
// the piece's own space.
Vector3 SnapSocket::localAttachPoint() const {
    const SnapPiece* piece = parentPiece();
    return piece ? attachPoint() - piece->GetObject()->GetPosition() : attachPoint();
}
Vector3 SnapSocket::localAttachPointInParent() const {
    const SnapPiece* piece = parentPiece();
    return piece ? piece->GetObject()->InverseTransformPoint(attachPoint()) : attachPoint();
}
Vector3 SnapSocket::localOutInParent() const {
    const SnapPiece* piece = parentPiece();
    return piece ? piece->GetObject()->InverseTransformDirection(outVector()) : outVector();
}

bool SnapSocket::CanConnectTo(const SnapSocket& other) const {
    if (!sharedJoint || !other.sharedJoint) {
        Log::Error("Trying to connect sockets where at least one has NO JOINT set (this socket's joint = " + JointText(sharedJoint.get()) +
                   ", target socket's joint = " + JointText(other.sharedJoint.get()) + ")");
        return false;
    }
    // One joint's consent is enough, and the second is asked only when the first refuses. The
    // arguments swap so that each joint gets its own socket first.
    return sharedJoint->CanConnectTo(*other.sharedJoint, this, &other) || other.sharedJoint->CanConnectTo(*sharedJoint, &other, this);
}

Quaternion SnapSocket::CalculateOutQuaternion() const { return Quaternion::LookRotation(outVector(), upVector()); }
Quaternion SnapSocket::CalculateInQuaternion() const { return Quaternion::LookRotation(-outVector(), upVector()); }

// Gives the world rotation that makes this socket face against the other one. Half a turn about
// the other's up vector reverses its out vector, so a target facing +x yields d = -x. The up
// vector passed to LookRotation is this socket's own, so the roll comes from the moving side and
// not from the target.
Quaternion SnapSocket::CalculateRotationToSnapOntoSocket(const SnapSocket& other) const {
    const Vector3 d = Quaternion::AngleAxis(180.0f, other.upVector()) * other.outVector();
    return Quaternion::LookRotation(d, upVector()) * Quaternion::Inverse(CalculateOutQuaternion());
}

// Works out the move without making it: the piece turns about its own position, and the
// translation covers what is left. With the piece at the origin, an offset of (1, 0, 0), half a
// turn about y and a target at (5, 0, 0), the socket lands at (-1, 0, 0) and the translation is
// (6, 0, 0). Without a piece the turn is about the world origin.
TransformDelta SnapSocket::CalculateChangeForSnapTo(const SnapSocket& target) const {
    const Quaternion r = CalculateRotationToSnapOntoSocket(target);
    const SnapPiece* piece = parentPiece();
    const Vector3 origin = piece ? piece->GetObject()->GetPosition() : Vector3();
    return TransformDelta{r, target.attachPoint() - (origin + r * localAttachPoint())};
}

bool SnapSocket::SnapTo(SnapSocket& stationary, bool makeConnections) {
    const Quaternion r = CalculateRotationToSnapOntoSocket(stationary);
    const float angle = Quaternion::Angle(r, Quaternion::Identity());
    const float gap = (stationary.attachPoint() - attachPoint()).Magnitude();
    SnapPiece* piece = parentPiece();
    // A shift breaks the piece's other connections. A turn alone breaks them only if both sockets
    // are in the same group; otherwise the whole group turns with the piece and its connections
    // still fit.
    if (piece && (gap > 0.01f || (angle > 0.1f && InSameGroup(stationary)))) {
        for (SnapSocket* socket : piece->GetAllConnectedSockets())
            if (socket != this) socket->DisconnectWithoutMoving(false);
    }
    if (piece && (angle > 0.1f || gap > 0.01f)) {
        SceneObject* mover = piece->GetObject();
        // Asked after the disconnecting, which may have taken the piece out of its group; then the
        // piece moves alone. If it is still grouped, the group is centred on the piece first, so
        // that the rotation turns about the piece.
        if (SnapGroup* group = piece->group()) {
            group->ReCenter(piece->GetObject()->GetPosition());
            mover = group->GetObject();
        }
        // Turned in world axes, so that a piece under a turned parent (a handle's pivots) turns
        // as the sockets need.
        mover->SetRotation(r * mover->GetRotation());
        // The attach point is read again after the turn, so this shift closes exactly the gap that
        // the rotation left.
        mover->SetPosition(mover->GetPosition() + (stationary.attachPoint() - attachPoint()));
    }
    if (makeConnections) ConnectWithoutMoving(stationary);
    return true;
}

void SnapSocket::ConnectWithoutMoving(SnapSocket& other) {
    // A socket holds one partner at most, so both ends are released before the new link is
    // written.
    DisconnectWithoutMoving(false);
    other.DisconnectWithoutMoving(false);
    SnapPiece* piece = parentPiece();
    SnapPiece* otherPiece = other.parentPiece();
    if (piece && otherPiece) {
        // Two pieces keep a single link between them: any other socket of this piece that is
        // joined to the same piece lets go.
        for (SnapSocket* socket : piece->GetAllConnectedSockets())
            if (socket != this && socket->socketConnectedTo && socket->socketConnectedTo->parentPiece() == otherPiece)
                socket->DisconnectWithoutMoving(false);
    }
    socketConnectedTo = &other;
    other.socketConnectedTo = this;
    if (otherPiece && groupSnappedElements && piece) {
        // The other piece's existing parent becomes the group, whatever object it is; a new one is
        // made only for a piece without a parent.
        SceneObject* g = otherPiece->GetObject()->GetParent();
        if (!g) {
            g = CreateObject("SnapGroup");
            g->SetPosition(otherPiece->GetObject()->GetPosition());
            otherPiece->GetObject()->SetParent(g, true);
        }
        if (!g->GetComponent<SnapGroup>()) g->AddComponent<SnapGroup>();
        otherPiece->GetObject()->SetParent(g, true);
        piece->GetObject()->SetParent(g, true);
        // The group sits at the mean of its children's positions, so pieces at (0, 0, 0) and (4,
        // 0, 0) put it at (2, 0, 0) without moving themselves.
        Vector3 sum;
        for (int i = 0; i < g->GetChildCount(); ++i) sum += g->GetChild(i)->GetPosition();
        if (g->GetChildCount() > 0) MoveKeepingChildren(g, sum / static_cast<float>(g->GetChildCount()));
    }
    if (sharedJoint && other.sharedJoint) sharedJoint->DidConnectTo(*other.sharedJoint, this, &other);
}

void SnapSocket::DisconnectWithoutMoving(bool recursingAlready) {
    if (!isConnected()) return;
    SnapSocket* partner = socketConnectedTo.Get();
    // Cleared before the count below, so that this socket no longer keeps its piece in the group.
    socketConnectedTo = nullptr;
    SnapPiece* piece = parentPiece();
    if (piece && piece->GetAllConnectedSockets().empty()) {
        SceneObject* pieceObject = piece->GetObject();
        if (SceneObject* parent = pieceObject->GetParent()) {
            if (SnapGroup* group = parent->GetComponentInParent<SnapGroup>(true)) {
                SceneObject* groupObject = group->GetObject();
                // The piece moves up to the group's own parent and keeps its world placement. When
                // two pieces share one link, the first leaves here and the partner's call takes
                // out the second, which empties the group and destroys it.
                pieceObject->SetParent(groupObject->GetParent(), true);
                if (groupObject->GetChildCount() == 0) Destroy(groupObject);
            }
        }
    }
    if (recursingAlready || !partner) return;
    // Passing true makes the partner clear its side without calling back, and leaves the joint to
    // be told once, from this side.
    partner->DisconnectWithoutMoving(true);
    if (sharedJoint && partner->sharedJoint) sharedJoint->DidDisconnectFrom(*partner->sharedJoint, this, partner);
}

// Compares direct parents, with or without a SnapGroup on them; pieces that have no parent are not
// grouped.
bool SnapSocket::IsGroupedWith(const SnapSocket& other) const {
    const SnapPiece* a = parentPiece();
    const SnapPiece* b = other.parentPiece();
    if (!a || !b) return false;
    const SceneObject* pa = a->GetObject()->GetParent();
    return pa && pa == b->GetObject()->GetParent();
}

// Compares SnapGroups rather than parents. Two pieces without a group both give null and count as
// the same, so SnapTo drops their other connections on a turn.
bool SnapSocket::InSameGroup(const SnapSocket& other, bool showDebugMessages) const {
    const SnapPiece* a = parentPiece();
    if (!a) return false;
    const SnapPiece* b = other.parentPiece();
    const SnapGroup* ga = a->group();
    const SnapGroup* gb = b ? b->group() : nullptr;
    const bool same = ga == gb;
    if (showDebugMessages)
        Log::Info(" sg1 (" + ObjectText(ga) + ") == sg2 (" + ObjectText(gb) + ") ? " + (same ? "True" : "False"));
    return same;
}

std::string SnapSocket::ToString() const {
    const SnapPiece* piece = parentPiece();
    const std::string out = VectorText(localOutDirection());
    if (!piece) return "Sock[   " + GetObject()->name + "]: outDirection=" + out + "]";
    return "Sock[" + piece->GetObject()->name + "." + GetObject()->name + "]: outDirection=" + out +
           ", isConnected=" + (isConnected() ? "True" : "False") + "]";
}

}  // namespace Snaploom
