/*
 * Turns the status changes of one target into visibility, an event and a model. OnEnable finds the
 * behaviour on its own object and registers a listener, which passes each change to
 * OnTrackableStateChanged and from there to the found or lost branch. Both branches set visibility
 * first and then tell the shared event; the found branch ends in ModelLoader::LoadModel with the
 * target's name as the key.
 */
#include "ar/DynamicTrackableEventHandler.h"

#include "ar/ModelLoader.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/tracking/TrackableBehaviour.h"

namespace Quorvel::AR {

using Engine::Tracking::TrackingStatus;

Engine::Event<bool, std::string> DynamicTrackableEventHandler::OnTrackableEvent;

void DynamicTrackableEventHandler::OnEnable() {
    mTrackableBehaviour = GetObject()->GetComponent<Engine::Tracking::TrackableBehaviour>();
    if (auto* t = mTrackableBehaviour.Get()) {
        const Engine::Ref<DynamicTrackableEventHandler> self(this);
        listenerId_ = t->RegisterStatusListener([self](TrackingStatus previous, TrackingStatus current) {
            if (auto* h = self.Get()) h->OnTrackableStateChanged(previous, current);
        });
    }
}

void DynamicTrackableEventHandler::OnDisable() {
    // An id of 0 stands for no listener, as when OnEnable found no behaviour.
    if (auto* t = mTrackableBehaviour.Get(); t && listenerId_) t->UnregisterStatusListener(listenerId_);
    listenerId_ = 0;
}

// The previous status serves only the log. A change between two found statuses runs
// OnTrackingFound again, so event listeners and LoadModel must cope with repeats.
void DynamicTrackableEventHandler::OnTrackableStateChanged(TrackingStatus previous, TrackingStatus current) {
    Engine::Log::Info(std::string("OnTrackableStateChanged: ") + Engine::Tracking::StatusName(previous) + " -> " +
                      Engine::Tracking::StatusName(current));
    if (Engine::Tracking::IsFound(current)) OnTrackingFound();
    else OnTrackingLost();
}

// Sets all parts alike: a renderer switched off on its own comes back on when the target is found.
void DynamicTrackableEventHandler::ShowBelow(bool shown) {
    for (auto* r : GetObject()->GetComponentsInChildren<Engine::MeshRendererComponent>(true)) r->SetEnabled(shown);
    for (auto* c : GetObject()->GetComponentsInChildren<Engine::Collider>(true)) c->SetEnabled(shown);
}

void DynamicTrackableEventHandler::OnTrackingFound() {
    // Runs before LoadModel, so a model attached there for the first time is not touched by this
    // pass.
    ShowBelow(true);
    const std::string name = mTrackableBehaviour ? mTrackableBehaviour->TrackableName() : GetObject()->name;
    Engine::Log::Info("Trackable " + name + " found");
    if (OnTrackableEvent.GetListenerCount() + OnTrackableEvent.GetPersistentEventCount() > 0)
        OnTrackableEvent.Invoke(true, name);
    ModelLoader::LoadModel(GetObject(), name);
}

void DynamicTrackableEventHandler::OnTrackingLost() {
    ShowBelow(false);
    const std::string name = mTrackableBehaviour ? mTrackableBehaviour->TrackableName() : GetObject()->name;
    Engine::Log::Info("Trackable " + name + " lost");
    if (OnTrackableEvent.GetListenerCount() + OnTrackableEvent.GetPersistentEventCount() > 0)
        OnTrackableEvent.Invoke(false, name);
}

}  // namespace Quorvel::AR
