#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine {

Toggle::Toggle(const Toggle& other)
    : ComponentOf(other), onValueChanged(other.onValueChanged), graphic(other.graphic), isOn_(other.isOn_), group_(other.group_) {}

ToggleGroup* Toggle::GetGroup() const { return group_.Get(); }

void Toggle::Awake() {
    // A copy made from a template carries the binding but is not known to the group yet.
    if (ToggleGroup* group = group_.Get()) group->RegisterToggle(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    map.Remap(group_);
    // Wiring bound to a member of the copied hierarchy follows the copy.
    onValueChanged.RemapPersistentTargets(map);
}

void Toggle::SetGroup(ToggleGroup* group) {
    ToggleGroup* previous = group_.Get();
    if (previous == group) {
        if (group) group->RegisterToggle(this);
        return;
    }
    if (previous) previous->UnregisterToggle(this);
    group_ = group;
    if (!group) return;
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this, true);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* group = group_.Get();
    if (!value && group && !group->allowSwitchOff) {
        // The one toggle on in a group that must keep one on stays on.
        bool otherOn = false;
        for (Toggle* other : group->GetToggles()) otherOn = otherOn || (other != this && other->IsOn());
        if (!otherOn) return;
    }
    isOn_ = value;
    if (value && group) group->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ForceOff(bool notify) {
    if (!isOn_) return;
    isOn_ = false;
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(false);
}

void Toggle::UpdateGraphic() const {
    if (Graphic* mark = graphic.Get()) mark->SetFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace Engine
