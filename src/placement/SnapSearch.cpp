/*
 * Picks which free socket of a carried piece goes onto which socket of another piece, and moves
 * the carried piece there. FollowPointer places the piece, FindCandidate measures from the
 * placement it finds, and Apply turns the result into a mode change and a SnapTo, so the three
 * build on each other in that order within a frame. What passes from one frame to the next is the
 * join data in the snapMode members, which Apply writes through TakeJoin and FollowPointer reads.
 * Snaps made here form no connection.
 */
#include "placement/SnapSearch.h"

#include <cmath>
#include <sstream>

#include "placement/SnapGhostable.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSocket.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "product/Product.h"

namespace Snaploom {

using namespace Engine;

namespace {

std::string VectorText(const Vector3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 CameraPosition(const Camera& camera) { return camera.GetObject()->GetPosition(); }

// The product model a socket belongs to ("$model"), for the log: placed products share their
// object name.
std::string ModelOf(const SnapSocket& socket) {
    const SnapPiece* piece = socket.parentPiece();
    const auto* product = piece ? piece->GetObject()->GetComponent<Configuration::Product>() : nullptr;
    const std::string model = product ? product->parameters.strings.GetByID("$model") : std::string();
    // The log shows "?" for a socket without a piece, a piece without a Product, or an empty model
    // entry.
    return model.empty() ? std::string("?") : model;
}

}  // namespace

void SetGhostsSnapped(SnapPiece& piece, bool snapped) {
    // Only ghosts change their look: a product placed in its handle may carry ghostables for its
    // copies without being a ghost itself.
    for (SnapGhostable* ghost : piece.GetObject()->GetComponentsInChildren<SnapGhostable>(true))
        if (ghost->isGhosted) ghost->SetSnapped(snapped);
}

void SnapSearch::Reset() {
    snapMode = PointerSnapMode::ABSOLUTE_PROJECTION;
    snapModeLastSnappedToSocket = nullptr;
    lastRayForEachSocket.clear();
}

// The pointer is taken at a fixed distance along its ray, the one measured at the last join, and
// the piece is shifted by how far that point has moved since. If the point was (1, 0, 5) at the
// join and is (1.2, 0, 5) now, the piece stands 0.2 along x from its stored position. A result
// with a NaN or infinite part is dropped and the piece stays put, yet the return is still true,
// because the mode decides it.
bool SnapSearch::FollowPointer(SnapPiece& piece, const Camera& camera, const Vector2& screenPoint) const {
    if (snapMode != PointerSnapMode::RELATIVE_TO_LAST_SNAP) return false;
    const Vector3 q = camera.ScreenPointToRay(screenPoint).GetPoint(snapModeOrignalJoinDistanceFromCamera);
    const Vector3 placed = snapModeOriginalPosition + (q - snapModeOriginalMousePointNearSocket);
    if (IsFinite(placed)) piece.GetObject()->SetPosition(placed);
    return true;
}

SnapCandidate SnapSearch::FindCandidate(SnapPiece& piece, const Camera& camera, float maxPixels, bool showDebugMessages, Text* uiText) {
    // The rays start at the camera and pass through each free socket.
    lastRayForEachSocket.clear();
    const Vector3 origin = CameraPosition(camera);
    for (SnapSocket* socket : piece.GetAllUnconnectedSockets())
        lastRayForEachSocket.emplace_back(socket, Ray{origin, (socket->attachPoint() - origin).Normalized()});

    SnapCandidate best;
    std::vector<RaycastHit> hits;
    for (const auto& [socketRef, ray] : lastRayForEachSocket) {
        SnapSocket* m = socketRef.Get();
        if (!m) continue;
        SnapPiece* target = piece.FirstSnapPieceAlongRayWithAvailableSockets(ray, hits, m);
        if (!target) continue;
        const Vector3 mOnScreen = camera.WorldToScreenPoint(m->attachPoint());
        for (const RaycastHit& hit : hits) {
            const Vector3 hitOnScreen = camera.WorldToScreenPoint(hit.point);
            // maxPixels limits only how far a socket may lie from the hit point on screen. The
            // winning pair is chosen by a separate distance between the two attach points, which
            // may be larger than maxPixels.
            SnapSocket* c =
                target->NearestUnconnectedSocketScreenSpace(Vector2(hitOnScreen.x, hitOnScreen.y), camera, maxPixels, m, showDebugMessages);
            if (!c) {
                if (showDebugMessages)
                    Log::Info("HIT on the room, but no unconnected sockets within range of point: " + VectorText(hit.point));
                continue;
            }
            if (uiText) uiText->text = c->ToString();
            // All three components count: (100, 200, 4) against (103, 204, 4) gives 5, and sockets
            // that overlap on screen at different depths are not at zero.
            const float delta = (camera.WorldToScreenPoint(c->attachPoint()) - mOnScreen).Magnitude();
            if (showDebugMessages)
                Log::Info("Found " + std::to_string(hits.size()) + " hits on target piece; this one has nearest socket: " + c->ToString() +
                          " near hit: " + VectorText(hit.point) + " (" + std::to_string(delta) + " away)");
            if (delta < best.distance) {
                // Both sockets are set together, so a result names a full pair or none; Apply
                // takes an empty one as the end of a snap.
                best.distance = delta;
                best.moving = m;
                best.stationary = c;
            }
        }
    }
    return best;
}

// Reads the piece where it stands at the moment of the call, so a call before SnapTo stores
// another position than one after it.
void SnapSearch::TakeJoin(const SnapPiece& piece, const Camera& camera, const SnapSocket& stationary) {
    snapModeOriginalJoinPosition = stationary.GetObject()->GetPosition();
    snapModeOriginalPosition = piece.GetObject()->GetPosition();
    snapModeOrignalJoinDistanceFromCamera = (snapModeOriginalJoinPosition - CameraPosition(camera)).Magnitude();
}

void SnapSearch::Apply(SnapPiece& piece, const Camera& camera, const Vector2& screenPoint, const SnapCandidate& candidate,
                       float scrollReading) {
    SnapSocket* stationary = candidate.stationary;
    if (snapMode == PointerSnapMode::RELATIVE_TO_LAST_SNAP && !stationary) {
        snapMode = PointerSnapMode::ABSOLUTE_PROJECTION;
        // Gives the owner the depth of the join to carry on with, so that a piece pulled loose
        // does not fall back to an older depth.
        currentDistanceToPositionAt = snapModeOrignalJoinDistanceFromCamera;
    } else if (snapMode == PointerSnapMode::ABSOLUTE_PROJECTION && stationary) {
        // The join distance must be known before the pointer's point can be taken at that
        // distance. The piece position stored here is the one before the snap; the later TakeJoin
        // replaces it.
        TakeJoin(piece, camera, *stationary);
        snapModeOriginalMousePointNearSocket = camera.ScreenPointToRay(screenPoint).GetPoint(snapModeOrignalJoinDistanceFromCamera);
        snapMode = PointerSnapMode::RELATIVE_TO_LAST_SNAP;
    }
    if (!stationary || !candidate.moving) {
        SetGhostsSnapped(piece, false);
        // Forgetting the socket makes a return to it count as a new snap, with a fresh join and a
        // log line.
        snapModeLastSnappedToSocket = nullptr;
        return;
    }
    candidate.moving->SnapTo(*stationary, false);
    SetGhostsSnapped(piece, true);
    if (snapModeLastSnappedToSocket != stationary) {
        // Now the piece is in its snapped place, and that is the position FollowPointer has to
        // start from.
        TakeJoin(piece, camera, *stationary);
        Log::Info("Snap: " + candidate.moving->ToString() + " onto " + stationary->ToString() + " at " + VectorText(stationary->attachPoint()) +
                  " (" + ModelOf(*candidate.moving) + " onto " + ModelOf(*stationary) + ")");
    }
    snapModeLastSnappedToSocket = stationary;
    if (scrollReading == 0.0f) return;
    // Read after SnapTo, which may have disconnected other sockets of the piece and so lengthened
    // the free list.
    const std::vector<SnapSocket*> free = piece.GetAllUnconnectedSockets();
    const int count = static_cast<int>(free.size());
    int i = 0;
    while (i < count && free[i] != candidate.moving) ++i;
    int j = scrollReading > 0.0f ? i + 1 : i - 1;
    Log::Info("SCROLL: " + std::to_string(scrollReading) + " -- changing index of local socket from " + std::to_string(i) + " to " +
              std::to_string(j) + " (total socks on this object = " + std::to_string(count));
    // The index wraps at both ends: with 4 free sockets, scrolling up from 3 gives 4 and then 0,
    // and scrolling down from 0 gives -1 and then 3.
    if (j >= count) j = 0;
    if (j < 0) j = count - 1;
    if (j < 0) return;
    free[j]->SnapTo(*stationary, false);
    // Another socket on the same target puts the piece elsewhere, so the join is taken again;
    // otherwise FollowPointer would start from the place the previous socket gave.
    TakeJoin(piece, camera, *stationary);
}

}  // namespace Snaploom
