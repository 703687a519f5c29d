#include "placement/SnappableSpawner.h"

#include <cmath>
#include <string>

#include "placement/SnapGhostable.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSocket.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Snaploom {

using namespace Engine;

bool SnappableSpawner::SpawnGhostToMouse() {
    if (currentPiece_) {
        Log::Warning(
            "Can't spawn something; there's a spawned piece attached to the mouse. Click somewhere to finish placing, then you can spawn a new thing");
        return false;
    }
    const SnapPiece* source = templateSnapPiece.Get();
    if (!source) {
        Log::Warning("SnappableSpawner - no template piece to spawn");
        return false;
    }
    search.Reset();
    search.currentDistanceToPositionAt = initialDistanceToSpawnAt;
    SceneObject* copy = Instantiate(source->GetObject());
    copy->name = "Spawned-" + std::to_string(spawnSuffix++);
    currentPiece_ = copy->GetComponent<SnapPiece>();
    for (SnapGhostable* ghost : copy->GetComponentsInChildren<SnapGhostable>(true)) ghost->MakeGhost();
    // The press that asked for the copy does not place it.
    spawnFrame_ = Time::frameCount();
    return true;
}

void SnappableSpawner::Place(SnapPiece& piece, const Camera& camera, const Vector2& pointer) const {
    const float depth = search.currentDistanceToPositionAt;
    Vector3 at = camera.ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth));
    if (groundLevel) {
        const Ray ray = camera.ScreenPointToRay(pointer);
        // Where the ray meets the ground in front, within twice the carrying depth.
        if (ray.direction.y < -1e-4f) {
            const float t = (*groundLevel - ray.origin.y) / ray.direction.y;
            if (t > 0.0f && t <= 2.0f * depth) at = ray.GetPoint(t);
        }
    }
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) piece.GetObject()->SetPosition(at);
}

void SnappableSpawner::Update() {
    SnapPiece* piece = currentPiece_.Get();
    const Camera* camera = Camera::GetMain();
    if (!piece || !camera) return;
    const Vector2 pointer = Input::GetPointerPosition();
    if (!search.FollowPointer(*piece, *camera, pointer)) Place(*piece, *camera, pointer);
    candidate_ = search.FindCandidate(*piece, *camera, 0.0f, showDebugMessages, nullptr);
    search.Apply(*piece, *camera, pointer, candidate_, Input::GetScrollDelta().y);
    if (!Input::GetPointerDown() || Time::frameCount() == spawnFrame_) return;

    search.lastRayForEachSocket.clear();
    if (candidate_.moving && candidate_.stationary) {
        candidate_.moving->SnapTo(*candidate_.stationary, true);
        Log::Info("Spawned piece joined: " + candidate_.moving->ToString() + " to " + candidate_.stationary->ToString());
    }
    if (removeWCRigidBodiesToo && showDebugMessages) Log::Info("SnappableSpawner - no wheel collider bodies to remove");
    for (SnapGhostable* ghost : piece->GetObject()->GetComponentsInChildren<SnapGhostable>(true))
        if (ghost->isGhosted) ghost->UnGhost();
    const Vector3 at = piece->GetObject()->GetPosition();
    Log::Info("Spawned piece placed: " + piece->GetObject()->name + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
              std::to_string(at.z) + ")");
    currentPiece_ = nullptr;
    search.Reset();
}

}  // namespace Snaploom
