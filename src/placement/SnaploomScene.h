#pragma once
// The scene-wide snapping settings, one per scene, reached through Get(): the registered
// instance, else one found in the scene, else a new object carrying new settings.
#include "placement/SnapValues.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Snaploom {

class SnaploomScene : public Engine::ComponentOf<SnaploomScene> {
public:
    bool showDebugMessages = true;
    float socketMeshDefaultScale = 1.0f;
    Version _lastRanVersion;

    static SnaploomScene* Get();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Snaploom
