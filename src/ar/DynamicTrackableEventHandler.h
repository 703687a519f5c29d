#pragma once
// On each target object: hears the target's status changes; found shows everything below the
// target and attaches its model, lost hides it (the model stays attached, hidden with it). All
// targets share one event telling who is found or lost.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tracking/TrackableBehaviour.h"
#include "platform/tracking/TrackingTypes.h"

namespace Quorvel::AR {

class DynamicTrackableEventHandler : public Engine::ComponentOf<DynamicTrackableEventHandler> {
public:
    static Engine::Event<bool, std::string> OnTrackableEvent;  // (found, trackableName)
    Engine::Ref<Engine::Tracking::TrackableBehaviour> mTrackableBehaviour;

    void OnTrackableStateChanged(Engine::Tracking::TrackingStatus previous, Engine::Tracking::TrackingStatus current);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTrackingFound();
    void OnTrackingLost();
    void ShowBelow(bool shown);
    int listenerId_ = 0;
};

}  // namespace Quorvel::AR
