#pragma once
// The per-frame snap search shared by the product snapping (SnapHandler) and the spawner
// (SnappableSpawner). For every free socket of the moving piece it casts the camera ray through
// that socket, takes the first other piece along it with a socket available to it, and looks
// for that piece's free socket nearest (on screen) to each hit point; the candidate whose two
// attach points lie nearest to each other on screen (pixels and depth) wins, earlier sockets and
// nearer hits winning ties. The winner is snapped on without a connection; each new pair is
// logged ("Snap: Sock[...] onto Sock[...] at (x, y, z) (model onto model)").
//
// While snapped, the piece follows the pointer relative to the place of the last snap
// (RELATIVE_TO_LAST_SNAP), so that a small pointer movement keeps it snapped and a larger one
// pulls it away; without a snap it stays where its owner puts it (ABSOLUTE_PROJECTION).
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
class Text;
}  // namespace Engine

namespace Snaploom {

class SnapPiece;
class SnapSocket;

enum class PointerSnapMode { ABSOLUTE_PROJECTION = 0, RELATIVE_TO_LAST_SNAP = 1 };

struct SnapCandidate {
    SnapSocket* moving = nullptr;
    SnapSocket* stationary = nullptr;
    float distance = 999999.0f;
};

class SnapSearch {
public:
    PointerSnapMode snapMode = PointerSnapMode::ABSOLUTE_PROJECTION;
    Engine::Ref<SnapSocket> snapModeLastSnappedToSocket;
    Engine::Vector3 snapModeOriginalPosition;
    Engine::Vector3 snapModeOriginalJoinPosition;
    Engine::Vector3 snapModeOriginalMousePointNearSocket;
    float snapModeOrignalJoinDistanceFromCamera = 0.0f;
    // Depth at which the owner carries the piece; the search sets it back to the join distance
    // when a snap ends.
    float currentDistanceToPositionAt = 0.0f;
    std::vector<std::pair<Engine::Ref<SnapSocket>, Engine::Ray>> lastRayForEachSocket;

    // Back to the start state (a new piece, or the piece let go).
    void Reset();
    // In RELATIVE_TO_LAST_SNAP, places the piece where the pointer (screenPoint) has taken it since
    // the last snap and returns true; in ABSOLUTE_PROJECTION does nothing and returns false.
    bool FollowPointer(SnapPiece& piece, const Engine::Camera& camera, const Engine::Vector2& screenPoint) const;
    // The best candidate; maxPixels is the capture radius around each hit point (0: any distance).
    // `uiText`, when given, shows the last candidate socket.
    SnapCandidate FindCandidate(SnapPiece& piece, const Engine::Camera& camera, float maxPixels, bool showDebugMessages,
                                Engine::Text* uiText);
    // Changes the mode, snaps the piece onto the candidate (and sets its ghosts to snapped or
    // plain); a non-zero scroll reading moves the snap to the next or previous free socket.
    void Apply(SnapPiece& piece, const Engine::Camera& camera, const Engine::Vector2& screenPoint, const SnapCandidate& candidate,
               float scrollReading);

private:
    void TakeJoin(const SnapPiece& piece, const Engine::Camera& camera, const SnapSocket& stationary);
};

// Sets every ghost below the piece (ghostables that are ghosted) to its snapped or plain look.
void SetGhostsSnapped(SnapPiece& piece, bool snapped);

}  // namespace Snaploom
