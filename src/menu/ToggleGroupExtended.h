#pragma once
// The group placed above toggles that come and go as lists are redrawn. It finds its toggles
// among the objects below it (at most once per frame, at the end of the frame), reports which are
// on as a list of texts (by selectionField), switches toggles by value, and after each refresh can
// switch one chosen toggle on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine {
class Toggle;
}

enum class SelectionField : std::int32_t {
    ID = 0,                      // the toggle's index in the group's list
    ToggleObjectName = 1,        // the name of the toggle's object
    ToggleObjectParentName = 2,  // the name of that object's parent
    DynamicButtonHandler = 3,    // the name of the catalogue button's object above the toggle
};

class ToggleGroupExtended : public Engine::ComponentOf<ToggleGroupExtended, Engine::ToggleGroup> {
public:
    SelectionField selectionField = SelectionField::ToggleObjectName;
    std::string toggleGroupID;
    // 1: the toggles are bound to this group (at most one on); otherwise to none.
    std::int32_t allowedSimultaniousToggles = 1;
    bool autoGetToggles = true;
    std::vector<Engine::Ref<Engine::Toggle>> toggles;
    Quorvel::StandardEvents::StringListEvent onSelectionChanged;
    Quorvel::StandardEvents::StringEvent onSelectionChangedFist;
    bool autoActivateID = false;
    // Index in `toggles` to switch on after a refresh; -1 the last. Each refresh that finds toggles
    // stores the index it resolved; one that finds none leaves it as it was.
    std::int32_t idToAutoActivate = 0;
    // Object names tried in order before idToAutoActivate.
    std::vector<std::string> priorityToAutoActivate;
    // Frame of the pending refresh request; -1 once that refresh runs.
    std::int32_t requestFrame = 0;

    ToggleGroupExtended() = default;
    // A copy has no refresh pending and no toggles of its own until it refreshes.
    ToggleGroupExtended(const ToggleGroupExtended& other);

    // Requests a refresh at the end of the current frame (one per frame, however many requests).
    void UpdateGroup();
    // The refresh itself: rebuilds `toggles`, adopts them, switches the chosen toggle on.
    void UpdateGroupNow();
    void ApplyParametersToToggle(Engine::Toggle* toggle);
    // Every state change of an adopted toggle: schedules one report 0.01 s later.
    void ToggleEvent(Engine::Toggle* toggle, bool state);
    // The report: onSelectionChanged with the texts of the toggles that are on, then
    // onSelectionChangedFist with the first of them (or the empty string).
    void GetActiveToggles();
    void SetAllToggles(bool state);
    void SetToggle(const std::string& toggleValue, bool state);
    // Puts the toggles whose catalogue button shows a value of `elements` into `state`.
    void SetToggles(const std::vector<std::string>& elements, bool state);
    // Runs `routine` at the end of the current frame, logging its name.
    Engine::RoutineHandle ExecuteEndOfFrame(std::string routineName, std::function<void()> routine);

    bool IsRefreshPending() const;
    bool IsReportPending() const;

protected:
    void OnEnable() override;

private:
    Engine::Routine EndOfFrameRoutine(std::string routineName, std::function<void()> routine);
    // The text reported for `toggle` at `index`; false when the object the rule names is missing.
    bool SelectionText(const Engine::Toggle& toggle, int index, std::string& text) const;

    Engine::RoutineHandle refreshRoutine_;
};
