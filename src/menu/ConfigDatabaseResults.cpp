#include "menu/ConfigDatabaseResults.h"

#include <algorithm>

#include "menu/MenuLookups.h"
#include "params/ActionString.h"
#include "params/GroupParameters.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/database/SqlText.h"

using Quorvel::DynamicParameters::StringList;
using Quorvel::DynamicParameters::StringListParameters;
using Quorvel::DynamicParameters::StringParameters;
using Quorvel::Menu::MenuLookups;
using Quorvel::Utilities::ActionString;

namespace {

constexpr const char* kRootText = "SELECT * FROM T_CONFIGMENU";

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// How a warning names a menu row: its first cell (the "id" column of T_CONFIGMENU).
std::string RowName(const StringParameters& row) {
    if (row.idList.empty() || row.valuesList.empty()) return "(empty row)";
    return row.idList.front() + "=" + row.valuesList.front();
}

const ActionString::ActionArguments* Argument(const ActionString& action, std::size_t index) {
    if (!action.arguments || action.arguments->size() <= index) return nullptr;
    return &(*action.arguments)[index];
}

std::string FilterArgument(const ActionString::ActionArguments& argument, std::size_t index) {
    if (!argument.filterArguments || argument.filterArguments->size() <= index) return {};
    return (*argument.filterArguments)[index];
}

}  // namespace

void ConfigDatabaseResults::Verbose(const std::string& text) const {
    if (isLoggingEnabled) Engine::Log::Info(text);
}

void ConfigDatabaseResults::OnEnable() {
    if (!IsCallPending("InitView")) ScheduleCall("InitView", 0.1f, [this] { InitView(); });
}

void ConfigDatabaseResults::OnDisable() {
    defaultConfigSet = false;
    dbLinesSplitList.clear();
}

std::string ConfigDatabaseResults::Prefix(const StringParameters& row) {
    for (std::size_t i = 0; i < row.idList.size() && i < row.valuesList.size(); ++i)
        if (row.valuesList[i] == "CMD") return row.idList[i];
    return {};
}

void ConfigDatabaseResults::SetDBResults(const std::vector<StringParameters>& dbLines) {
    dbLinesList = dbLines;
    dbLinesSplitList.clear();
    if (dbLines.empty()) Engine::Log::Warning("CDR - No product lines for the active product: the menu offers no option from them");
    for (const StringParameters& row : dbLines) {
        StringListParameters split;
        for (std::size_t i = 0; i < row.idList.size() && i < row.valuesList.size(); ++i)
            for (const std::string& piece : Quorvel::Tools::SplitAtAny(row.valuesList[i], {", "}))
                if (const std::string option = Trimmed(piece); !option.empty()) split.Register(row.idList[i], option, false);
        dbLinesSplitList.push_back(std::move(split));
    }
    if (dbLinesSplitList.empty()) return;
    selectedParameterList.Clear();
    for (const char* id : {"gamme", "type", "modele"}) {
        const StringListParameters& first = dbLinesSplitList.front();
        if (first.HasID(id)) selectedParameterList.Register(id, first.GetByID(id), true);
    }
    onSelectionChanged.Invoke(selectedParameterList);
}

void ConfigDatabaseResults::InitView() {
    Engine::Log::Info("InitView");
    menuMemory.reset();
    PreparingMenuArchitecture();
}

void ConfigDatabaseResults::PreparingMenuArchitecture() {
    displayedMenuLevel = 0;
    Engine::Log::Info(std::string("PreparingMenuArchitecture: ") + kRootText);
    defaultConfiguration.Clear();
    isPreparingMenuArchitecture = true;
    prepArchitectureTimeCode = Engine::Time::time();
    onMenuCommandUpdate.Invoke(kRootText);
}

void ConfigDatabaseResults::RaiseHierarchy() {
    std::vector<std::string> path = menuHierarchy.valuesList;
    onHierarchyChange.Invoke(path);
}

void ConfigDatabaseResults::ResetLevel(const std::string& selectedID) {
    Engine::Log::Info("ResetLevel to start with " + selectedID);
    menuHierarchy.Clear();
    menuHierarchy.Register("NIV0", selectedID);
    RaiseHierarchy();
    displayedMenuLevel = 1;
    menuMemory.emplace();
    maxLevel = 99;
    GetUpdateFromDB();
}

void ConfigDatabaseResults::GetUpdateFromDB() {
    std::string text = std::string(kRootText) + " WHERE";
    bool first = true;
    for (std::size_t i = 0; i < menuHierarchy.idList.size(); ++i) {
        const std::string& id = menuHierarchy.idList[i];
        const std::string& value = menuHierarchy.valuesList[i];
        if (value.rfind('@', 0) == 0) continue;
        // The ids are the menu's own level names; a value is always a quoted literal.
        if (!Engine::SqlText::IsPlainIdentifier(id)) continue;
        if (!first) text += " AND ";
        text += "(" + id + " LIKE " + Engine::SqlText::QuoteLiteral(value) + ")";
        first = false;
    }
    Engine::Log::Info("GetUpdateFromDB - " + text);
    onMenuCommandUpdate.Invoke(text);
}

bool ConfigDatabaseResults::ResolveReference(std::string& part, const std::string& rowName) const {
    if (part.rfind('@', 0) != 0) return true;
    const std::string id = part.substr(1);
    const std::string chosen = GetSelectedHierarchyElement(id);
    if (chosen.empty()) {
        Engine::Log::Warning("CDR - Menu row " + rowName + " refers to " + part + ", a level not chosen: the row is left out");
        return false;
    }
    part = chosen;
    return true;
}

void ConfigDatabaseResults::SetUpdateFromDB(Rows& dbContent) {
    if (isLoggingEnabled)
        Engine::Log::Info("SetUpdateFromDB (" + std::to_string(dbContent.size()) + ") - item 1 content:\n" +
                          (dbContent.empty() ? std::string("none") : dbContent.front().GetDebugLog()));
    processedDbContent.clear();
    const GroupMemoScope memo(*this);
    const std::string levelID = "NIV" + std::to_string(displayedMenuLevel);
    // The id by which the level's entries are grouped: the column of a table command once one
    // is met. The rows themselves are still read at the level's own column.
    std::string groupingID = levelID;
    std::vector<bool> marked(dbContent.size(), false);

    for (std::size_t r = 0; r < dbContent.size(); ++r) {
        const StringParameters& row = dbContent[r];
        std::string value = row.GetByID(levelID);
        const std::string prefix = Prefix(row);
        rowInProcess_ = RowName(row);
        Verbose("DisplayedContent: " + value);
        if (value.empty()) {
            Engine::Log::Warning("CDR - Menu row " + RowName(row) + " has no entry at level " + std::to_string(displayedMenuLevel) +
                                 ": the row is left out");
            continue;
        }
        if (Trimmed(value) == "CMD") {
            value = row.GetByID("COMMAND");
            maxLevel = displayedMenuLevel;
            if (value.empty()) {
                Engine::Log::Warning("CDR - Menu row " + RowName(row) + " ends at level " + std::to_string(displayedMenuLevel) +
                                     " without a command: the row is left out");
                continue;
            }
        }
        const std::string command = row.GetByID("COMMAND");
        const std::string dependency = row.GetByID("DEPENDENCY");
        if (value.rfind('@', 0) != 0) {
            if (hasContent(command, dependency, prefix)) processedDbContent.push_back(row);
            continue;
        }

        const ActionString action(std::string_view(value).substr(1));
        if (action.action == "GetAvailableZones") {
            if (!hasContent(command, dependency, prefix)) continue;
            marked[r] = true;
            std::string entry = "GetAvailableZones";
            for (const std::string& zone : availableZones ? availableZones() : std::vector<std::string>()) {
                StringParameters copy = row;
                copy.Register(levelID, zone);
                processedDbContent.push_back(std::move(copy));
                entry += "\n" + levelID + ":" + zone;
            }
            Engine::Log::Info(entry);
            continue;
        }
        const ActionString::ActionArguments* source = Argument(action, 0);
        const ActionString::ActionArguments* target = Argument(action, 1);
        if (action.action != "GetFrom" || !source || !target) {
            Engine::Log::Warning("CDR - Menu row " + RowName(row) + " has a command of an unknown form: " + value);
            continue;
        }
        if (source->subject == "SELECTION") {
            if (displayedMenuLevel == maxLevel) referenceID = target->subject;
            dbFilteredOnDependency = FilterOnDependencies(dbLinesSplitList, dependency);
            for (const StringListParameters& line : dbFilteredOnDependency) {
                std::vector<std::string> options = LineOptions(line, action, false);
                std::sort(options.begin(), options.end());
                for (const std::string& option : options) {
                    StringParameters copy = row;
                    copy.Register(levelID, option);
                    processedDbContent.push_back(std::move(copy));
                }
            }
            marked[r] = true;
            continue;
        }
        // A table command.
        if (displayedMenuLevel == maxLevel) referenceID = target->subject;
        std::string table = source->subject, column = target->subject;
        std::string op = target->filterFunction.value_or("");
        std::string filterColumn = FilterArgument(*target, 0), filterValue = FilterArgument(*target, 1);
        const std::string name = RowName(row);
        if (!ResolveReference(table, name) || !ResolveReference(column, name) || !ResolveReference(op, name) ||
            !ResolveReference(filterColumn, name) || !ResolveReference(filterValue, name))
            continue;
        Verbose("Requesting > " + MenuLookups::TableText(table, column, op, filterColumn, filterValue));
        Rows tableRows;
        MenuLookups::TableRows(table, column, op, filterColumn, filterValue, tableRows);
        for (StringParameters& tableRow : tableRows) processedDbContent.push_back(std::move(tableRow));
        groupingID = column;
        marked[r] = true;
    }

    rowInProcess_.clear();
    onActiveReferenceID.Invoke(referenceID);
    SendDefaultConfiguration();

    Rows kept;
    for (std::size_t r = 0; r < dbContent.size(); ++r)
        if (!marked[r]) kept.push_back(std::move(dbContent[r]));
    dbContent = std::move(kept);

    if (menuMemory) {
        Engine::Log::Info("displayedMenuLevel: " + std::to_string(displayedMenuLevel));
        if (displayedMenuLevel > 0 && displayedMenuLevel < kMemoryLevels) {
            onMenuLevelChange.Invoke(displayedMenuLevel);
            (*menuMemory)[static_cast<std::size_t>(displayedMenuLevel)] = processedDbContent;
            memoryGroupingIDs_[static_cast<std::size_t>(displayedMenuLevel)] = groupingID;
            onMenuIDChange.Invoke(groupingID);
            onMenuContentUpdate.Invoke(processedDbContent);
        }
    } else if (displayedMenuLevel == 0) {
        Engine::Log::Warning("onRootMenuUpdate");
        temp = processedDbContent;
        onRootMenuUpdate.Invoke(processedDbContent);
    }
}

void ConfigDatabaseResults::NextLevel(const Rows& paramList) {
    Engine::Log::Info("NEXT LEVEL");
    debugList = paramList;
    if (paramList.empty()) {
        displayedMenuLevel += 1;
        Rows none;
        SetUpdateFromDB(none);
        return;
    }
    const StringParameters& first = paramList.front();
    const std::string levelID = "NIV" + std::to_string(displayedMenuLevel);
    // A menu row names its entry in the level's column; a row of a table command holds one
    // column, its value.
    std::string chosen = first.GetByID(levelID);
    if (chosen.empty() && !first.valuesList.empty()) {
        const auto at = static_cast<std::size_t>(displayedMenuLevel + 1);
        chosen = at < first.valuesList.size() ? first.valuesList[at] : first.valuesList.back();
    }
    std::string zone;
    for (const std::string& cell : first.valuesList)
        if (cell.rfind("Z#", 0) == 0) {
            zone = cell;
            break;
        }
    menuHierarchy.Register(levelID, chosen);
    RaiseHierarchy();

    if (displayedMenuLevel >= maxLevel) {
        const std::string id = zone.empty() || zone == "Z#All" ? referenceID : referenceID + "@" + zone;
        Engine::Log::Info("selectedParameterList.Register " + id + " = " + chosen);
        selectedParameterList.Register(id, chosen, true);
        onSelectedItem.Invoke(zone.empty() ? referenceID : referenceID + "@" + zone, chosen);
        return;
    }
    displayedMenuLevel += 1;
    Rows rows = paramList;
    SetUpdateFromDB(rows);
}

void ConfigDatabaseResults::BackToRoot() {
    menuHierarchy.Clear();
    displayedMenuLevel = 0;
    menuMemory.reset();
    RaiseHierarchy();
    Rows root = temp;
    onRootMenuUpdate.Invoke(root);
}

void ConfigDatabaseResults::BackOneLevel() {
    if (!menuMemory) {
        Engine::Log::Warning("BackOneLevel: no path is open (ResetLevel not called): nothing to go back to");
        return;
    }
    const int level = displayedMenuLevel;
    const std::size_t stored = level > 0 && level < kMemoryLevels ? (*menuMemory)[static_cast<std::size_t>(level)].size() : 0;
    Engine::Log::Info("BackOneLevel: " + std::to_string(level) + " > " + std::to_string(stored));
    if (level <= 1) {
        BackToRoot();
        return;
    }
    BackToLevel(level - 1);
}

void ConfigDatabaseResults::BackToLevel(int level) {
    if (!menuMemory) {
        Engine::Log::Warning("BackToLevel: no path is open (ResetLevel not called): nothing to go back to");
        return;
    }
    int current = displayedMenuLevel;
    const std::size_t stored =
        current > 0 && current < kMemoryLevels ? (*menuMemory)[static_cast<std::size_t>(current)].size() : 0;
    Engine::Log::Info("BackToLevel: " + std::to_string(level) + " from " + std::to_string(current) + " > " + std::to_string(stored));
    if (level > current) {
        Engine::Log::Warning("BackToLevel: level " + std::to_string(level) + " is below the level shown: nothing changes");
        return;
    }
    if (level < 1) {
        BackToRoot();
        return;
    }
    if (current < static_cast<int>(menuHierarchy.idList.size())) menuHierarchy.Remove("NIV" + std::to_string(current));
    while (current > level) {
        current -= 1;
        Engine::Log::Info("Destroying Level " + std::to_string(current));
        menuHierarchy.Remove("NIV" + std::to_string(current));
    }
    displayedMenuLevel = current;
    RaiseHierarchy();
    if (current >= kMemoryLevels) return;
    const auto slot = static_cast<std::size_t>(current);
    Rows rows = (*menuMemory)[slot];
    const std::string& groupingID = memoryGroupingIDs_[slot];
    if (groupingID.empty() || groupingID == "NIV" + std::to_string(current)) {
        SetUpdateFromDB(rows);
        return;
    }
    // The rows of a table command: already the options, shown again as they were.
    onMenuLevelChange.Invoke(current);
    onMenuIDChange.Invoke(groupingID);
    onMenuContentUpdate.Invoke(rows);
}

std::string ConfigDatabaseResults::GetSelectedHierarchyElement(const std::string& id) const {
    const std::string value = menuHierarchy.GetByID(id);
    Engine::Log::Info("Getting selected hierarchy for " + id + " > " + value);
    return value;
}

void ConfigDatabaseResults::UpdateMenuContent(const Rows& parameters) {
    Engine::Log::Info("UpdateMenuContent");
    Engine::Log::Info("Count: " + std::to_string(parameters.size()));
    menuContent.clear();
    displayedList.clear();
    const std::string levelID = "NIV" + std::to_string(menuHierarchy.idList.size());
    for (StringParameters row : parameters) {
        if (row.GetByID(levelID) == "CMD") row.Register(levelID, row.GetByID("COMMAND"));
        menuContent.push_back(std::move(row));
    }
    onMenuIDChange.Invoke(levelID);
    onMenuContentUpdate.Invoke(menuContent);
}

std::vector<ConfigDatabaseResults::Rows> ConfigDatabaseResults::GroupByID(const std::string& groupItemsForID, const Rows& newResults) {
    auto groups = Quorvel::Utilities::GroupParameters::GroupByID(groupItemsForID, newResults);
    for (const Rows& group : groups)
        Engine::Log::Info(groupItemsForID + " idValue: " + (group.empty() ? std::string() : group.front().GetByID(groupItemsForID)));
    return groups;
}
