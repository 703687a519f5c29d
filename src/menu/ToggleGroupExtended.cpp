#include "menu/ToggleGroupExtended.h"

#include <algorithm>

#include "menu/ICatalogueButton.h"
#include "menu/ToggleExtended.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Toggle.h"

namespace {

constexpr const char* kReportKey = "GetActiveToggles";
constexpr float kReportDelay = 0.01f;

const char* BoolText(bool value) { return value ? "True" : "False"; }
std::string Frame() { return std::to_string(Engine::Time::frameCount()); }

// How log lines name a toggle: its object's name and its kind.
std::string ToggleText(const Engine::Toggle& toggle) {
    const Engine::SceneObject* object = toggle.GetObject();
    const std::string name = object ? object->name : std::string();
    return name + (dynamic_cast<const ToggleExtended*>(&toggle) ? " (ToggleExtended)" : " (Toggle)");
}

// The nearest component of type T on the objects above `object` (the object itself not counted).
template <class T>
T* FindAbove(const Engine::SceneObject* object, Engine::SceneObject** owner = nullptr) {
    for (Engine::SceneObject* above = object ? object->GetParent() : nullptr; above; above = above->GetParent()) {
        if (T* found = above->GetComponent<T>()) {
            if (owner) *owner = above;
            return found;
        }
    }
    return nullptr;
}

}  // namespace

ToggleGroupExtended::ToggleGroupExtended(const ToggleGroupExtended& other)
    : ComponentOf(other),
      selectionField(other.selectionField),
      toggleGroupID(other.toggleGroupID),
      allowedSimultaniousToggles(other.allowedSimultaniousToggles),
      autoGetToggles(other.autoGetToggles),
      onSelectionChanged(other.onSelectionChanged),
      onSelectionChangedFist(other.onSelectionChangedFist),
      autoActivateID(other.autoActivateID),
      idToAutoActivate(other.idToAutoActivate),
      priorityToAutoActivate(other.priorityToAutoActivate),
      requestFrame(other.requestFrame) {}

void ToggleGroupExtended::OnEnable() { UpdateGroup(); }

bool ToggleGroupExtended::IsRefreshPending() const { return IsRoutineRunning(refreshRoutine_); }

bool ToggleGroupExtended::IsReportPending() const { return IsCallPending(kReportKey); }

void ToggleGroupExtended::UpdateGroup() {
    if (!autoGetToggles) return;
    // A refresh still waiting for the end of the frame serves this request too. (The pending
    // routine is the test, not requestFrame alone: a request made before the first frame carries
    // frame number 0, which requestFrame also holds from the start.)
    if (IsRefreshPending()) {
        Engine::Log::Info(Frame() + " Update Toggle Group Request was already queued for this frame");
        return;
    }
    const Engine::SceneObject* object = GetObject();
    if (!object || !object->activeInHierarchy()) {
        Engine::Log::Info(Frame() + " Update Toggle Group Request Ignored - reason: object is disabled");
        return;
    }
    Engine::Log::Info(Frame() + " Update Toggle Group Request");
    refreshRoutine_ = ExecuteEndOfFrame("UpdateGroupNow", [this] {
        refreshRoutine_ = {};  // a request from here on asks for a new refresh
        UpdateGroupNow();
    });
    requestFrame = Engine::Time::frameCount();
}

Engine::RoutineHandle ToggleGroupExtended::ExecuteEndOfFrame(std::string routineName, std::function<void()> routine) {
    return StartRoutine(EndOfFrameRoutine(std::move(routineName), std::move(routine)));
}

Engine::Routine ToggleGroupExtended::EndOfFrameRoutine(std::string routineName, std::function<void()> routine) {
    co_await Engine::EndOfFrame{};
    Engine::Log::Info("Executing EndOfFrame " + routineName);
    requestFrame = -1;
    if (routine) routine();
}

void ToggleGroupExtended::UpdateGroupNow() {
    Engine::Log::Info(Frame() + " Processing Update Toggle Group for this frame");
    toggles.clear();
    const Engine::SceneObject* object = GetObject();
    if (!object) return;
    for (Engine::Toggle* toggle : object->GetComponentsInChildren<Engine::Toggle>(false)) toggles.emplace_back(toggle);

    // A toggle belongs to the nearest group above it; the others are left to their own groups.
    std::vector<Engine::Ref<Engine::Toggle>> kept;
    for (const Engine::Ref<Engine::Toggle>& ref : toggles) {
        Engine::Toggle* toggle = ref.Get();
        if (!toggle) continue;
        if (FindAbove<ToggleGroupExtended>(toggle->GetObject()) == this) {
            ApplyParametersToToggle(toggle);
            kept.push_back(ref);
        }
    }
    toggles = std::move(kept);

    if (!autoActivateID) return;
    const int count = static_cast<int>(toggles.size());
    int resolved = idToAutoActivate;
    bool matched = false;
    for (const std::string& wanted : priorityToAutoActivate) {
        for (int i = 0; i < count && !matched; ++i) {
            const Engine::Toggle* toggle = toggles[static_cast<std::size_t>(i)].Get();
            if (toggle && toggle->GetObject()->name == wanted) {
                resolved = i;
                matched = true;
            }
        }
        if (matched) break;
    }
    if (resolved == -1 || resolved >= count) resolved = count - 1;
    // Kept only when there were toggles to resolve against: a group is often refreshed once before
    // its buttons are made, and that refresh would otherwise turn index 0 into "the last".
    if (count > 0) idToAutoActivate = resolved;
    Engine::Log::Info("ToggleGroupExtended - " + Frame() + " AUTOACTIVATEID " + std::to_string(resolved));
    if (resolved < 0 || resolved >= count) return;
    // Held by handle: the listeners told by SetAllTogglesOff may destroy toggles.
    const Engine::Ref<Engine::Toggle> chosenRef = toggles[static_cast<std::size_t>(resolved)];
    if (!chosenRef.Get()) return;
    SetAllTogglesOff(true);
    Engine::Toggle* chosen = chosenRef.Get();
    if (!chosen) return;
    Engine::Log::Info("ToggleGroupExtended - " + Frame() + " Activating toggle " + ToggleText(*chosen));
    chosen->SetIsOn(true);
}

void ToggleGroupExtended::ApplyParametersToToggle(Engine::Toggle* toggle) {
    if (!toggle) return;
    toggle->SetEnabled(false);
    toggle->onValueChanged.RemoveAllListeners();
    Engine::Ref<ToggleGroupExtended> self(this);
    Engine::Ref<Engine::Toggle> adopted(toggle);
    toggle->onValueChanged.AddListener([self, adopted](bool state) {
        if (ToggleGroupExtended* group = self.Get()) group->ToggleEvent(adopted.Get(), state);
    });
    toggle->SetGroup(allowedSimultaniousToggles == 1 ? this : nullptr);
    toggle->SetEnabled(true);
}

void ToggleGroupExtended::ToggleEvent(Engine::Toggle* toggle, bool state) {
    (void)state;
    if (!toggle) return;
    const Engine::SceneObject* parent = toggle->GetObject() ? toggle->GetObject()->GetParent() : nullptr;
    Engine::Log::Info(Frame() + " ToggleEvent " + (parent ? parent->name : std::string("none")));
    if (!IsCallPending(kReportKey)) ScheduleCall(kReportKey, kReportDelay, [this] { GetActiveToggles(); });
}

bool ToggleGroupExtended::SelectionText(const Engine::Toggle& toggle, int index, std::string& text) const {
    const Engine::SceneObject* object = toggle.GetObject();
    switch (selectionField) {
        case SelectionField::ID:
            text = std::to_string(index);
            return true;
        case SelectionField::ToggleObjectName:
            if (!object) return false;
            text = object->name;
            return true;
        case SelectionField::ToggleObjectParentName: {
            const Engine::SceneObject* parent = object ? object->GetParent() : nullptr;
            if (!parent) return false;
            text = parent->name;
            return true;
        }
        case SelectionField::DynamicButtonHandler: {
            Engine::SceneObject* owner = nullptr;
            if (!FindAbove<Quorvel::ICatalogueButton>(object, &owner)) return false;
            text = owner->name;
            return true;
        }
    }
    return false;
}

void ToggleGroupExtended::GetActiveToggles() {
    std::erase_if(toggles, [](const Engine::Ref<Engine::Toggle>& ref) { return !ref; });
    std::vector<std::string> selection;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        const Engine::Toggle* toggle = toggles[i].Get();
        std::string text;
        if (toggle->IsOn() && SelectionText(*toggle, static_cast<int>(i), text)) selection.push_back(std::move(text));
    }
    onSelectionChanged.Invoke(selection);
    const std::string first = selection.empty() ? std::string() : selection.front();
    onSelectionChangedFist.Invoke(first);
}

void ToggleGroupExtended::SetAllToggles(bool state) {
    Engine::Log::Info(Frame() + " Toggle - Setting all toggles to " + BoolText(state));
    // A copy: the listeners may refresh the group.
    const std::vector<Engine::Ref<Engine::Toggle>> current = toggles;
    for (const Engine::Ref<Engine::Toggle>& ref : current) {
        Engine::Toggle* toggle = ref.Get();
        if (!toggle || toggle->IsOn() == state) continue;
        toggle->SetIsOn(state);
        // Raised once more, as long as the toggle is still there (a listener may have destroyed
        // it) and really holds the state: a group that must keep one toggle on refuses to switch
        // its last one off, and that toggle must not be reported off.
        toggle = ref.Get();
        if (toggle && toggle->IsOn() == state) toggle->onValueChanged.Invoke(state);
    }
}

void ToggleGroupExtended::SetToggle(const std::string& toggleValue, bool state) {
    Engine::Log::Info("SetToggle " + toggleValue + "=" + BoolText(state));
    SetToggles({toggleValue}, state);
}

void ToggleGroupExtended::SetToggles(const std::vector<std::string>& elements, bool state) {
    UpdateGroup();
    if (elements.empty()) return;
    const std::vector<Engine::Ref<Engine::Toggle>> current = toggles;
    for (const Engine::Ref<Engine::Toggle>& ref : current) {
        Engine::Toggle* toggle = ref.Get();
        if (!toggle) continue;
        const Quorvel::ICatalogueButton* button = FindAbove<Quorvel::ICatalogueButton>(toggle->GetObject());
        if (!button) continue;
        if (!button->HasParameterRow()) return;
        const std::string value = button->GetDisplayedValue();
        if (std::find(elements.begin(), elements.end(), value) == elements.end() || toggle->IsOn() == state) continue;
        Engine::Log::Info(Frame() + " Toggle - Setting select toggles to " + BoolText(state) + " : " + ToggleText(*toggle));
        toggle->SetIsOn(state);
    }
}
