#include "menu/ToggleExtended.h"

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

Engine::Event<const std::string&, bool> ToggleExtended::onForceState;

namespace {
const bool registered = Engine::StaticState::Register([] { ToggleExtended::onForceState = Engine::Event<const std::string&, bool>(); });

const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

ToggleExtended::ToggleExtended(const ToggleExtended& other)
    : ComponentOf(other), toggleGroupID(other.toggleGroupID), onActivated(other.onActivated) {}

void ToggleExtended::OnEnable() {
    (void)registered;
    Toggle::OnEnable();
    // At most one subscription of each handler: a former one goes first.
    onValueChanged.RemoveListener(valueChangedListener_);
    valueChangedListener_ = onValueChanged.AddListener(this, &ToggleExtended::ValueChanged);
    onForceState.RemoveListener(forceStateListener_);
    forceStateListener_ = onForceState.AddListener(this, &ToggleExtended::ForceState);
}

void ToggleExtended::OnDestroy() {
    // Listener ids are unique across events, so an id from an event since reset removes nothing.
    onForceState.RemoveListener(forceStateListener_);
    forceStateListener_ = 0;
    Toggle::OnDestroy();
}

void ToggleExtended::ForceState(const std::string& id, bool state) {
    Engine::Log::Info(std::to_string(Engine::Time::frameCount()) + " Forcing toggle state: " + id + "=" + BoolText(state));
    if (id != toggleGroupID || IsOn() == state) return;
    const Engine::Ref<ToggleExtended> self(this);
    SetIsOn(state);
    // Once more, as long as the toggle is still there (a listener may have destroyed it) and holds
    // the state: a group that must keep one toggle on may have refused to switch this one off.
    if (self.Get() && IsOn() == state) onValueChanged.Invoke(state);
}

void ToggleExtended::ForceStateToID(bool on) {
    // A copy of the id: a listener may change this toggle while the event runs.
    const std::string id = toggleGroupID;
    onForceState.Invoke(id, on);
}

void ToggleExtended::ValueChanged(bool newVal) {
    if (newVal) onActivated.Invoke();
}
