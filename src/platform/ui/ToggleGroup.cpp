#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace Engine {

ToggleGroup::ToggleGroup(const ToggleGroup& other) : ComponentOf(other), allowSwitchOff(other.allowSwitchOff) {}

std::vector<Toggle*> ToggleGroup::GetToggles() const {
    std::vector<Toggle*> bound;
    for (const Ref<Toggle>& ref : toggles_)
        if (Toggle* toggle = ref.Get(); toggle && toggle->GetGroup() == this) bound.push_back(toggle);
    return bound;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& ref) { return !ref; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& ref) { return !ref || ref.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* other : GetToggles())
        if (other != toggle && other->IsOn()) other->ForceOff(notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* toggle : GetToggles())
        if (toggle->IsOn()) toggle->ForceOff(notify);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : GetToggles())
        if (toggle->IsOn()) on.push_back(toggle);
    return on;
}

}  // namespace Engine
