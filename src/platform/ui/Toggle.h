#pragma once
// An on/off element. onValueChanged carries the new state and is raised only when the state
// changes (SetIsOnWithoutNotify changes it silently). A toggle can be bound to one toggle group:
// of the toggles bound to a group at most one is on, and when the group does not allow switching
// off, the one that is on cannot be switched off by itself. A click switches the state.
// `graphic` (the check mark) is shown while on.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    Toggle() = default;
    Toggle(const Toggle& other);

    bool IsOn() const { return isOn_; }
    // Changes the state and, when it changed, notifies onValueChanged.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* GetGroup() const;
    // Binds to `group` (none unbinds). A toggle that is on and joins a group switches the
    // group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    // Switching off on the group's behalf, past its no-switch-off rule.
    void ForceOff(bool notify);
    void UpdateGraphic() const;

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine
