#pragma once
// The list of targets in view, each name once, shown (one name a line) on an optional text.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class Text;
}

namespace Quorvel::AR {

class DynamicTrackableTracker : public Engine::ComponentOf<DynamicTrackableTracker> {
public:
    std::vector<std::string> activeTrackables;
    Engine::Ref<Engine::Text> trackableList;
    // The tracking engine's scene object, active while this component is.
    Engine::Ref<Engine::SceneObject> trackingEngineObject;

    void TrackableEvent(bool found, const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listenerId_ = 0;
};

}  // namespace Quorvel::AR
