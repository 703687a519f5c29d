/*
 * Holds what the scene knows about one target and passes status changes on to listeners. The
 * engine supplies name, size and status; repeated reports of the same status stay silent.
 */
#include "platform/tracking/TrackableBehaviour.h"

#include "platform/render/MeshRendererComponent.h"
#include "platform/tracking/TrackingEngine.h"

namespace Engine::Tracking {

int TrackableBehaviour::RegisterStatusListener(StatusListener listener) {
    // Ids count up and are not reused, so an outdated id cannot remove someone else's listener.
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void TrackableBehaviour::UnregisterStatusListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void TrackableBehaviour::Describe(std::string name, Vector3 size) {
    trackableName_ = std::move(name);
    size_ = size;
}

void TrackableBehaviour::SetStatus(TrackingStatus status) {
    if (status == status_) return;
    const TrackingStatus previous = status_;
    // Stored before any listener runs, so CurrentStatus already gives the new value inside the
    // callbacks.
    status_ = status;
    // A listener may register or unregister others: call the ones present at the start.
    const auto snapshot = listeners_;
    // A listener may destroy this object, so the handle is checked before members are touched
    // again.
    const Ref<TrackableBehaviour> self(this);
    for (const auto& e : snapshot) {
        if (!self) return;
        bool still = false;
        // A listener removed earlier in this round is skipped.
        for (const auto& live : listeners_) still = still || live.id == e.id;
        if (still && e.listener) e.listener(previous, status);
    }
}

void HidePictureBehaviour::Start() {
    TrackingEngine* engine = TrackingEngine::Instance();
    if (!engine || !engine->IsStarted()) return;
    if (auto* renderer = GetObject()->GetComponent<MeshRendererComponent>()) renderer->SetEnabled(false);
}

}  // namespace Engine::Tracking
