#pragma once
// ConfigDatabaseResults drives the configuration menu of the active product. The menu is the
// catalogue's T_CONFIGMENU tree: each row is one path from the root, "NIV0", "NIV1" ... name its
// entry at each level, "CMD" marks the level where the path ends and "COMMAND" says how that
// level's options are found:
//   @GetFrom(SELECTION[.check(c=v&&c=!v)],column[.StartsWith(x)|.EndsWith(x)|.Is(x)])
//        the options of `column` in the product lines that fit the current choices
//   @GetFrom(table,column.Op(filterColumn=filterValue))   rows of that table ("@NIVn" parts are
//        the entry chosen at level n)
//   @GetAvailableZones   one option per zone of the product being worked on
//
// It asks for menu rows with onMenuCommandUpdate (an SQL text; the wiring runs it and hands the
// rows to SetUpdateFromDB), keeps the chosen path, and at the last level sends the selection with
// onSelectedItem. The rules that decide what is offered (dependencies, groups, availability,
// defaults) and the compatibility check after each choice are in ConfigMenuRules.cpp.
//
// The menu is data: a row without an entry at the level shown, a command of an unknown form or a
// "@" reference to a level not chosen is a warning naming the row ("id" column), and the rest of
// the menu works. Going back above level 1 shows the root rows last sent again; the back
// operations before any ResetLevel only warn.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringListParameters.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quorvel::Utilities {
class ActionString;
}

class ConfigDatabaseResults : public Engine::ComponentOf<ConfigDatabaseResults> {
public:
    using StringParameters = Quorvel::DynamicParameters::StringParameters;
    using StringListParameters = Quorvel::DynamicParameters::StringListParameters;
    using Rows = std::vector<StringParameters>;
    static constexpr int kMemoryLevels = 5;

    std::vector<StringParameters> dbLinesList;
    std::vector<StringListParameters> dbLinesSplitList;
    std::vector<StringListParameters> dbFilteredOnDependency;
    StringListParameters defaultParameters;
    StringListParameters selectedParameterList;
    StringParameters menuHierarchy;
    // The rows shown at levels 1 to 4 (slot 0 unused); absent until ResetLevel.
    std::optional<std::array<Rows, kMemoryLevels>> menuMemory;
    int displayedMenuLevel = 0;
    int maxLevel = 99;
    std::string referenceID;
    Rows processedDbContent;
    Rows menuContent;
    std::vector<std::string> displayedList;
    Rows temp;
    Rows debugList;
    bool isPreparingMenuArchitecture = false;
    float prepArchitectureTimeCode = -1.0f;
    StringParameters defaultConfiguration;
    bool defaultConfigSet = false;
    StringListParameters lastValidCompatibilityCheck;
    int lastCompatibilityCheckFrame = -1;
    StringParameters itemsToChangeAutoCorrect;
    StringListParameters dbFilteredAutoCorrect;
    std::string revertID;
    std::string revertValue;
    std::string activeAutoCorrect;
    bool isLoggingEnabled = false;

    // The zones of the product being worked on, its "Z#All" last (wiring; none when unset).
    std::function<std::vector<std::string>()> availableZones;

    Quorvel::StandardEvents::StringEvent onMenuCommandUpdate;
    Quorvel::StandardEvents::ListStringParametersEvent onRootMenuUpdate;
    Quorvel::StandardEvents::ListStringParametersEvent onMenuContentUpdate;
    Quorvel::StandardEvents::IntEvent onMenuLevelChange;
    Quorvel::StandardEvents::StringEvent onMenuIDChange;
    Quorvel::StandardEvents::StringListEvent onHierarchyChange;
    Quorvel::StandardEvents::StringEvent onActiveReferenceID;
    Quorvel::StandardEvents::DoubleStringEvent onSelectedItem;
    Quorvel::StandardEvents::StringListParametersEvent onSelectionChanged;
    Quorvel::StandardEvents::StringParametersEvent onDefaultConfiguration;
    Quorvel::StandardEvents::StringEvent onAutoCorrectRequest;

    // ---- levels ----
    void SetDBResults(const std::vector<StringParameters>& dbLines);
    void InitView();
    void PreparingMenuArchitecture();
    void ResetLevel(const std::string& selectedID);
    void GetUpdateFromDB();
    // Processes the rows of the shown level; the command rows are taken out of `dbContent`.
    void SetUpdateFromDB(Rows& dbContent);
    void NextLevel(const Rows& paramList);
    void BackOneLevel();
    void BackToLevel(int level);
    void ResetMaxMenuLevel() { maxLevel = 99; }
    std::string GetSelectedHierarchyElement(const std::string& id) const;
    void UpdateMenuContent(const Rows& parameters);
    static std::vector<Rows> GroupByID(const std::string& groupItemsForID, const Rows& newResults);

    // ---- rules ----
    std::vector<StringListParameters> FilterOnDependencies(const std::vector<StringListParameters>& baseList,
                                                           const std::string& pDependencies) const;
    std::vector<std::string> CheckForGroups(const std::vector<std::string>& inputData) const;
    std::vector<std::string>& FilterOnAvailability(const std::string& menuCommand, std::vector<std::string>& availableContentList,
                                                   const std::string& prefix) const;
    bool hasContent(const std::string& command, const std::string& dependencies, const std::string& prefix);
    void SendDefaultConfiguration();
    void CheckPreviouslyAppliedItemsForCompatibility(const std::string& lastID, const std::string& lastValue);
    void ApplyAutoCorrectiveMeasuresForValidConfiguration();
    void RevertToValidConfiguration();

    // The id of the first cell whose value is exactly "CMD"; "" without one.
    static std::string Prefix(const StringParameters& row);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The options of a GetFrom(SELECTION, ...) command in one product line, filtered by the
    // second argument's StartsWith / EndsWith (and Is when `withIs`).
    std::vector<std::string> LineOptions(const StringListParameters& line, const Quorvel::Utilities::ActionString& action,
                                         bool withIs) const;
    // Replaces "@" + hierarchy id by the chosen entry; false (with a warning) when not chosen.
    bool ResolveReference(std::string& part, const std::string& rowName) const;
    void RaiseHierarchy();
    // Back to the root: the hierarchy emptied and the root rows last sent shown again.
    void BackToRoot();
    void Verbose(const std::string& text) const;

    // The grouping id of each stored level: a level listed by a table command is grouped by its
    // column, and its rows (which hold that column only) are shown again as they are.
    std::array<std::string, kMemoryLevels> memoryGroupingIDs_;

    // The menu row being processed, named in the warnings of the content test.
    std::string rowInProcess_;

    // Group members read during one operation (a level, a content test, a check): the same
    // values come back in line after line. Emptied when the outermost operation ends, so nothing
    // is kept from one operation to the next.
    friend class GroupMemoScope;
    mutable int memoDepth_ = 0;
    mutable std::unordered_map<std::string, std::vector<std::string>> groupMemo_;
    // Groups already named in a warning during the operation.
    mutable std::unordered_set<std::string> warnedGroups_;
    // The members of `value` (none when it is no group), read once per operation.
    const std::vector<std::string>& GroupMembersOf(const std::string& value) const;
};

// Keeps the group members read while it exists (nested scopes share the outermost one's).
class GroupMemoScope {
public:
    explicit GroupMemoScope(const ConfigDatabaseResults& menu) : menu_(menu) { ++menu_.memoDepth_; }
    ~GroupMemoScope() {
        if (--menu_.memoDepth_ == 0) {
            menu_.groupMemo_.clear();
            menu_.warnedGroups_.clear();
        }
    }
    GroupMemoScope(const GroupMemoScope&) = delete;
    GroupMemoScope& operator=(const GroupMemoScope&) = delete;

private:
    const ConfigDatabaseResults& menu_;
};
