#include "ar/DynamicTrackableTracker.h"

#include <algorithm>

#include "ar/DynamicTrackableEventHandler.h"
#include "platform/ui/Text.h"

namespace Quorvel::AR {

void DynamicTrackableTracker::OnEnable() {
    if (auto* engine = trackingEngineObject.Get()) engine->SetActive(true);
    activeTrackables.clear();
    listenerId_ = DynamicTrackableEventHandler::OnTrackableEvent.AddListener(this, &DynamicTrackableTracker::TrackableEvent);
}

void DynamicTrackableTracker::OnDisable() {
    if (auto* engine = trackingEngineObject.Get()) engine->SetActive(false);
    DynamicTrackableEventHandler::OnTrackableEvent.RemoveListener(listenerId_);
    listenerId_ = 0;
}

void DynamicTrackableTracker::TrackableEvent(bool found, const std::string& name) {
    // A target stays found through its status changes (detected, then tracked): it is listed
    // once, so that losing it takes it off the list.
    if (found) {
        if (std::find(activeTrackables.begin(), activeTrackables.end(), name) == activeTrackables.end())
            activeTrackables.push_back(name);
    } else {
        auto it = std::find(activeTrackables.begin(), activeTrackables.end(), name);
        if (it != activeTrackables.end()) activeTrackables.erase(it);
    }
    if (auto* text = trackableList.Get()) {
        std::string shown;
        for (const auto& n : activeTrackables) shown += n + "\n";
        text->text = shown;
    }
}

}  // namespace Quorvel::AR
