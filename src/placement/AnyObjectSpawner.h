#pragma once
// Places a copy of any object from the pointer, without snapping: SpawnToMouse makes the copy,
// which follows the pointer at `distanceToSpawnAt` in front of the camera until the next press
// lets it go there.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Snaploom {

class AnyObjectSpawner : public Engine::ComponentOf<AnyObjectSpawner> {
public:
    Engine::Ref<Engine::SceneObject> templateSnapPiece;
    float distanceToSpawnAt = 100.0f;

    Engine::SceneObject* currentPiece() const { return currentPiece_.Get(); }
    // False (with a warning) while a copy is still attached, or without a template.
    bool SpawnToMouse();

protected:
    void Update() override;

private:
    Engine::Ref<Engine::SceneObject> currentPiece_;
    int spawnFrame_ = -1;
};

}  // namespace Snaploom
