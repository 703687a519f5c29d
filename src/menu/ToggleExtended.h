#pragma once
// A toggle with a text id. Any toggle of this kind can force every toggle of this kind that has
// the same id into one state (through the one system-wide onForceState), and each raises
// onActivated whenever it is switched on.
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Toggle.h"

class ToggleExtended : public Engine::ComponentOf<ToggleExtended, Engine::Toggle> {
public:
    std::string toggleGroupID;
    Engine::Event<> onActivated;
    // (id, state) for every toggle of this kind; followed from a toggle's first activation until
    // it is destroyed, inactive or not.
    static Engine::Event<const std::string&, bool> onForceState;

    ToggleExtended() = default;
    // A copy has its own subscriptions, made when it becomes active.
    ToggleExtended(const ToggleExtended& other);

    // Takes `state` when `id` is this toggle's toggleGroupID, notifying, then raises the
    // value-changed event once more with it (not when its group kept it from taking the state).
    void ForceState(const std::string& id, bool state);
    // Every toggle of this kind with this toggle's id, this one included, takes the state `on`.
    void ForceStateToID(bool on);
    void ValueChanged(bool newVal);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    int valueChangedListener_ = 0;
    int forceStateListener_ = 0;
};
