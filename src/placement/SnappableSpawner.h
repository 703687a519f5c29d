#pragma once
// Builds with snap pieces from the pointer: SpawnGhostToMouse makes a ghost copy of the template
// piece ("Spawned-1", "Spawned-2" ...) that follows the pointer at `initialDistanceToSpawnAt`
// in front of the camera, snaps as the product snapping does (SnapSearch.h; any distance on
// screen from the hit point, the wheel always read), and is placed by the next press: snapped
// and connected when a socket was found, then un-ghosted and let go.
//
// `groundLevel`, when set, carries the copy on that height where the pointer's ray meets it in
// front of the camera (a product stands on the ground rather than floating at a depth).
#include <optional>

#include "placement/SnapSearch.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Snaploom {

class SnapPiece;

class SnappableSpawner : public Engine::ComponentOf<SnappableSpawner> {
public:
    Engine::Ref<SnapPiece> templateSnapPiece;
    float initialDistanceToSpawnAt = 100.0f;
    // Physics bodies of wheel colliders are not part of this engine: there is nothing to remove.
    bool removeWCRigidBodiesToo = false;
    bool showDebugMessages = false;
    std::optional<float> groundLevel;

    SnapSearch search;
    int spawnSuffix = 1;

    // The copy now attached to the pointer; none when nothing is being placed.
    SnapPiece* currentPiece() const { return currentPiece_.Get(); }
    // False (with a warning) while a copy is still attached, or without a template.
    bool SpawnGhostToMouse();

protected:
    void Update() override;

private:
    void Place(SnapPiece& piece, const Engine::Camera& camera, const Engine::Vector2& pointer) const;
    Engine::Ref<SnapPiece> currentPiece_;
    SnapCandidate candidate_;
    int spawnFrame_ = -1;
};

}  // namespace Snaploom
