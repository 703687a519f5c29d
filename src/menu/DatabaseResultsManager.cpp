/*
 * Turns rows of results into a page of button copies. UpdateResults drops a repeat of the same
 * rows, otherwise stores them, groups them by the groupItemsForID column, returns to the first
 * page and calls UpdateUI. UpdateUI is the single place where buttons are made and destroyed;
 * OnEnable and ShowNextBatch go through it too, and it works from results, activeStartIndex and
 * numberOfDisplayedElements. The grouping column has to be set before UpdateResults, because
 * changing it later does not regroup what is already stored.
 */
#include "menu/DatabaseResultsManager.h"

#include <algorithm>
#include <cmath>

#include "menu/ActiveElements.h"
#include "menu/DynamicButtonHandler.h"
#include "menu/ToggleGroupExtended.h"
#include "params/GroupParameters.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

std::string DatabaseResultsManager::Name() const { return GetObject() ? GetObject()->name : std::string(); }

void DatabaseResultsManager::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(buttonTemplate);
    map.Remap(toggleGroupExtended);
    map.Remap(grid);
    onShowNextButton.RemapPersistentTargets(map);
    onShowPreviousButton.RemapPersistentTargets(map);
    onPageChange.RemapPersistentTargets(map);
}

// Only an accepted call moves enableTimeStamp, so the 0.1 s window does not slide: after an update
// at 5.00, a call at 5.05 is blocked and one at 5.12 passes. The initial -1 lets the first call
// through.
void DatabaseResultsManager::OnEnable() {
    Engine::Log::Info(Name() + " DatabaseResultsManager - OnEnable UpdateUI");
    const float now = Engine::Time::time();
    if (enableTimeStamp >= 0.0f && now - enableTimeStamp < 0.1f) {
        Engine::Log::Warning(Name() + " DatabaseResultsManager - Blocked Onenable UI update - last call was made " +
                             std::to_string(now - enableTimeStamp) + "s ago");
        return;
    }
    enableTimeStamp = now;
    UpdateUI();
}

std::vector<DatabaseResultsManager::Rows> DatabaseResultsManager::GroupByID(const std::string& groupingID, const Rows& newResults) {
    return Quorvel::Utilities::GroupParameters::GroupByID(groupingID, newResults);
}

void DatabaseResultsManager::SetTemplateDisplayType(const std::string& fieldToDisplay) {
    if (DynamicButtonHandler* button = buttonTemplate.Get()) {
        button->parameterToDisplay = fieldToDisplay;
        button->UpdateButtonDisplay();
    }
    // The displayed field is also the grouping column. Nothing is rebuilt here, but the changed
    // column makes UpdateResults accept even the same rows again.
    groupItemsForID = fieldToDisplay;
}

// Forgets only what UpdateResults compares against. The grouped results and the buttons on screen
// stay until the next update.
void DatabaseResultsManager::Reset() {
    receivedResults.clear();
    lastUsedGroupingID.clear();
}

void DatabaseResultsManager::UpdateResults(const Rows& newResults) {
    // Rows are compared pairwise in order, so the same rows in another order count as new.
    if (newResults.size() == receivedResults.size() && lastUsedGroupingID == groupItemsForID) {
        bool identical = true;
        for (std::size_t i = 0; i < newResults.size() && identical; ++i) identical = newResults[i].Compare(receivedResults[i]) == 0;
        if (identical) {
            std::string previous, next;
            for (const StringParameters& row : receivedResults) previous += row.GetDebugLog();
            for (const StringParameters& row : newResults) next += row.GetDebugLog();
            Engine::Log::Warning("Blocked updateResults - reason: identical content\nPREVIOUS RESULTS\n" + previous + "\nNEW RESULTS\n" + next);
            return;
        }
    }
    Engine::Log::Info(Name() + " PRIO_01 - SETTING NEW RESULTS (" + std::to_string(newResults.size()) + "):\n" +
                      (newResults.empty() ? std::string() : newResults.front().GetDebugLog()));
    // Kept ungrouped, since the next call compares its raw rows with these.
    receivedResults = newResults;
    results = GroupByID(groupItemsForID, newResults);
    hasResults = true;
    lastUsedGroupingID = groupItemsForID;
    activeStartIndex = 0;
    resultsTimeStamp = Engine::Time::time();
    UpdateUI();
    // Comes after UpdateUI, which replaces the buttons.
    if (ToggleGroupExtended* group = toggleGroupExtended.Get()) group->UpdateGroup();
}

std::string DatabaseResultsManager::PageText(int start, int pageSize, int entries) {
    if (pageSize <= 0) return {};
    // The division is done in double so that a partly filled page counts: 20 entries at 9 a page
    // give 3, and a start of 9 reads "2 / 3".
    const int pages = static_cast<int>(std::ceil(static_cast<double>(entries) / pageSize));
    if (pages == 0) return {};
    return std::to_string(start / pageSize + 1) + " / " + std::to_string(pages);
}

void DatabaseResultsManager::UpdateUI() {
    lastTimeStamp = Engine::Time::time();
    if (autoNumberOfElements) {
        auto* rect = GetObject() ? GetObject()->GetComponent<Engine::RectTransform>() : nullptr;
        const Engine::Vector2 size = rect ? rect->GetSize() : Engine::Vector2();
        if (size.x < 0.0f || size.y < 0.0f) {
            if (GetObject() && GetObject()->activeInHierarchy())
                Engine::Log::Error(Name() + " UpdateUI has negative sizeDelta - Aborting UpdateUI");
            // A negative size gives no usable page size, so the existing buttons are left alone
            // and the whole update is tried again after 0.1 s.
            ScheduleCall("UpdateUI", 0.1f, [this] { UpdateUI(); });
            return;
        }
        Engine::GridLayoutGroup* layout = grid.Get();
        if (!layout && buttonTemplate.Get() && buttonTemplate->GetObject()->GetParent())
            layout = buttonTemplate->GetObject()->GetParent()->GetComponent<Engine::GridLayoutGroup>();
        if (layout) {
            const Engine::Vector2 cell = layout->cellSize, spacing = layout->spacing;
            // There is one gap fewer than there are cells, so one spacing is added to the width
            // first: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns, where
            // 320 / 110 would give 2.
            const int columns = static_cast<int>(std::floor((size.x + spacing.x) / (spacing.x + cell.x)));
            const int rows = static_cast<int>(std::floor((size.y + spacing.y) / (spacing.y + cell.y)));
            Engine::Log::Info(std::to_string(columns) + " : " + std::to_string(rows));
            // Each factor is clamped by itself, otherwise two negative counts would multiply into
            // a positive page size.
            numberOfDisplayedElements = std::max(0, columns) * std::max(0, rows);
        }
    }
    // Differs from an empty list, which goes on, clears the old buttons and still raises the
    // events.
    if (!hasResults) {
        Engine::Log::Info(Name() + " Results is null - Aborting UpdateUI");
        return;
    }
    Engine::Log::Info(Name() + " N° of active buttons before cleanup: " + std::to_string(activeButtons.size()));
    for (const auto& handle : activeButtons)
        if (DynamicButtonHandler* button = handle.Get()) {
            button->Lock(true);
            button->Release();
            Engine::Destroy(button->GetObject());
        }
    activeButtons.clear();
    Engine::Log::Info(Name() + " -=CLEANUP DONE - LOADING NEW ITEMS=-");

    DynamicButtonHandler* prototype = buttonTemplate.Get();
    const int entries = static_cast<int>(results.size());
    const int pageSize = std::max(0, numberOfDisplayedElements);
    // Both ends are clamped to the entry count: with 20 entries, a page size of 9 and a start of
    // 18, the loop covers 18 and 19.
    const int first = std::min(activeStartIndex, entries);
    const int last = std::min(activeStartIndex + pageSize, entries);
    for (int i = first; prototype && i < last; ++i) {
        Engine::SceneObject* copy = Engine::Instantiate(prototype->GetObject(), prototype->GetObject()->GetParent());
        auto* button = copy->GetComponent<DynamicButtonHandler>();
        button->SetParameters(results[static_cast<std::size_t>(i)]);
        Engine::Toggle* toggle = nullptr;
        if (Engine::SceneObject* child = copy->Find("Button")) toggle = child->GetComponent<Engine::Toggle>();
        if (autoActivateFirstInList && i == first && toggle) {
            Engine::Log::Info(std::to_string(Engine::Time::frameCount()) + " Toggle - Autoactivating first in list");
            toggle->SetIsOn(true);
            toggle->onValueChanged.Invoke(true);
        }
        // Runs after the auto-activation, so with both flags set this decides the final state,
        // without telling listeners. The entry's first row supplies the value to look up; with no
        // ActiveElements the toggle goes off.
        if (checkIfElementIsActive && toggle) {
            const Rows& entry = results[static_cast<std::size_t>(i)];
            const std::string value = entry.empty() ? std::string() : entry.front().GetByID(groupItemsForID);
            const ActiveElements* active = ActiveElements::instance.Get();
            toggle->SetIsOnWithoutNotify(active && active->IsActive(value));
        }
        activeButtons.emplace_back(button);
        button->Show(true);
    }
    Engine::Log::Info(Name() + " N° of active buttons after cleanup: " + std::to_string(activeButtons.size()));

    // With 20 entries at 9 a page, a start of 9 enables both directions (18 < 20, 0 >= 0), while a
    // start of 18 leaves only the way back.
    onShowNextButton.Invoke(activeStartIndex + pageSize < entries);
    onShowPreviousButton.Invoke(activeStartIndex - pageSize >= 0);
    onPageChange.Invoke(PageText(activeStartIndex, pageSize, entries));

    const bool single = activeButtons.size() == 1;
    Engine::Log::Info(Name() + " AUTOSELECT CHECK : enabled?" + (autoSelectIfOnlyOneEntry ? "True" : "False") + " #buttons?" +
                      std::to_string(activeButtons.size()) +
                      (single ? " >> AUTOSELECTING(" + activeButtons.front()->GetObject()->name + ") if enabled" : " NO AUTOSELECTION"));
    if (autoSelectIfOnlyOneEntry && single) {
        DynamicButtonHandler* only = activeButtons.front().Get();
        Engine::SceneObject* child = only ? only->GetObject()->Find("Button") : nullptr;
        Engine::Toggle* toggle = child ? child->GetComponent<Engine::Toggle>() : nullptr;
        // A toggle that is not interactable is never picked. Listeners are called directly, and
        // the toggle's own state is not set here.
        if (toggle && toggle->GetInteractable()) {
            Engine::Log::Info(Name() + " AUTOSELECT " + only->GetObject()->name + " CONFIRMED");
            toggle->onValueChanged.Invoke(true);
        }
    }
}

void DatabaseResultsManager::ShowNextBatch(bool forward) {
    const int start = activeStartIndex + (forward ? numberOfDisplayedElements : -numberOfDisplayedElements);
    // A step outside the list changes nothing: with 20 entries at 9 a page the start goes 0, 9,
    // 18, and 27 is refused.
    if (start < 0 || start >= static_cast<int>(results.size())) return;
    activeStartIndex = start;
    Engine::Log::Info(Name() + " ShowNextBatch UpdateUI");
    UpdateUI();
}
