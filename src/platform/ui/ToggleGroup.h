#pragma once
// Keeps at most one of its bound toggles on: a toggle switched on switches the others off. With
// allowSwitchOff false the toggle that is on stays on until another one is switched on (or the
// group switches them all off).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    ToggleGroup() = default;
    // A copy starts without toggles; the copied toggles bind themselves when they wake.
    ToggleGroup(const ToggleGroup& other);

    // Switches every bound toggle off, notifying each one that changes when `notify`.
    void SetAllTogglesOff(bool notify = true);
    bool AnyTogglesOn() const;
    // The bound toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    // The bound toggles, in the order they were bound.
    std::vector<Toggle*> GetToggles() const;

    // Called by the toggles themselves.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // `toggle` was switched on: switch the others off.
    void NotifyToggleOn(Toggle* toggle, bool notify);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
