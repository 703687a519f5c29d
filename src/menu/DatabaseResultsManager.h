#pragma once
// A paged list of catalogue entries: rows grouped into entries by one column, one page of them
// shown as copies of a button template (DynamicButtonHandler) under the template's parent, with
// the page texts and next/previous events, the entries that are current switched on, and the
// only entry of a list picked by itself when so set.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DynamicButtonHandler;
class ToggleGroupExtended;

namespace Engine {
class GridLayoutGroup;
}

class DatabaseResultsManager : public Engine::ComponentOf<DatabaseResultsManager> {
public:
    using StringParameters = Quorvel::DynamicParameters::StringParameters;
    using Rows = std::vector<StringParameters>;

    bool autoNumberOfElements = false;
    int numberOfDisplayedElements = 9;
    int activeStartIndex = 0;
    Engine::Ref<DynamicButtonHandler> buttonTemplate;
    Engine::Ref<ToggleGroupExtended> toggleGroupExtended;
    // The grid that lays out the copies (for the page size); found on the template's parent.
    Engine::Ref<Engine::GridLayoutGroup> grid;
    std::string groupItemsForID;
    std::string lastUsedGroupingID;
    // Absent until the first results.
    bool hasResults = false;
    std::vector<Rows> results;
    Rows receivedResults;
    std::vector<Engine::Ref<DynamicButtonHandler>> activeButtons;
    bool autoActivateFirstInList = false;
    bool checkIfElementIsActive = false;
    bool autoSelectIfOnlyOneEntry = false;
    float enableTimeStamp = -1.0f;
    float resultsTimeStamp = -1.0f;
    float lastTimeStamp = -1.0f;
    Quorvel::StandardEvents::BoolEvent onShowNextButton;
    Quorvel::StandardEvents::BoolEvent onShowPreviousButton;
    Quorvel::StandardEvents::StringEvent onPageChange;

    bool AutoSelectIfOnlyOneEntry() const { return autoSelectIfOnlyOneEntry; }
    void AutoSelectIfOnlyOneEntry(bool value) { autoSelectIfOnlyOneEntry = value; }

    void UpdateResults(const Rows& newResults);
    void UpdateUI();
    void ShowNextBatch(bool forward);
    static std::vector<Rows> GroupByID(const std::string& groupingID, const Rows& newResults);
    void GroupItemsForID(const std::string& groupingID) { groupItemsForID = groupingID; }
    void SetTemplateDisplayType(const std::string& fieldToDisplay);
    void Reset();

    // "page / pages" of a page starting at `start`, or "" when there is no page.
    static std::string PageText(int start, int pageSize, int entries);

protected:
    void OnEnable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::string Name() const;
};
