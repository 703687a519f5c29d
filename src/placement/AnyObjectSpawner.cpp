#include "placement/AnyObjectSpawner.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Snaploom {

using namespace Engine;

bool AnyObjectSpawner::SpawnToMouse() {
    if (currentPiece_) {
        Log::Warning(
            "Can't spawn something; there's a spawned piece attached to the mouse. Click somewhere to finish placing, then you can spawn a new thing");
        return false;
    }
    if (!templateSnapPiece) {
        Log::Warning("AnyObjectSpawner - no template object to spawn");
        return false;
    }
    currentPiece_ = Instantiate(templateSnapPiece.Get());
    spawnFrame_ = Time::frameCount();
    return true;
}

void AnyObjectSpawner::Update() {
    SceneObject* object = currentPiece_.Get();
    const Camera* camera = Camera::GetMain();
    if (!object || !camera) return;
    const Vector2 pointer = Input::GetPointerPosition();
    const Vector3 at = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, distanceToSpawnAt));
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) object->SetPosition(at);
    if (Input::GetPointerDown() && Time::frameCount() != spawnFrame_) currentPiece_ = nullptr;
}

}  // namespace Snaploom
