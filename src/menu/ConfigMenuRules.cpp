// The rules of the configuration menu: which paths and options are offered for the product lines
// that fit the current choices (dependencies, groups, availability), the defaults sent once, and
// the compatibility check after each applied selection with its correction or revert.
#include <algorithm>
#include <unordered_set>

#include "menu/ActiveElements.h"
#include "menu/ConfigDatabaseResults.h"
#include "menu/MenuLookups.h"
#include "params/ActionString.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using Quorvel::DynamicParameters::StringList;
using Quorvel::DynamicParameters::StringListParameters;
using Quorvel::DynamicParameters::StringParameters;
using Quorvel::Menu::MenuLookups;
using Quorvel::Utilities::ActionString;

namespace {

std::string BaseID(const std::string& id) { return id.substr(0, id.find('@')); }

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> ListOf(const StringListParameters& line, const std::string& id) {
    const auto list = line.GetByID(id);
    return list ? *list : std::vector<std::string>();
}

std::string FirstValue(const StringListParameters& bag, const std::string& id) {
    const auto list = bag.GetByID(id);
    return list && !list->empty() ? list->front() : std::string();
}

const ActionString::ActionArguments* Argument(const ActionString& action, std::size_t index) {
    if (!action.arguments || action.arguments->size() <= index) return nullptr;
    return &(*action.arguments)[index];
}

const std::vector<std::string>& FilterArguments(const ActionString::ActionArguments& argument) {
    static const std::vector<std::string> none;
    return argument.filterArguments ? *argument.filterArguments : none;
}

}  // namespace

std::vector<StringListParameters> ConfigDatabaseResults::FilterOnDependencies(const std::vector<StringListParameters>& baseList,
                                                                              const std::string& pDependencies) const {
    Engine::Log::Info("FilterOnDependencies: " + pDependencies);
    const GroupMemoScope memo(*this);
    std::vector<StringListParameters> passing;
    if (pDependencies.empty()) return dbLinesSplitList;
    const std::vector<std::string> dependencies = Quorvel::Tools::SplitAtAny(pDependencies, {",", " "});
    const ActiveElements* active = ActiveElements::instance.Get();
    for (std::size_t i = 0; i < baseList.size(); ++i) {
        bool passes = true;
        for (const std::string& dependency : dependencies) {
            const std::vector<std::string> wanted = active ? ListOf(active->activeContent, dependency) : std::vector<std::string>();
            if (wanted.empty()) continue;
            const std::vector<std::string> offered = CheckForGroups(ListOf(baseList[i], BaseID(dependency)));
            for (const std::string& value : wanted)
                if (!Contains(offered, value)) {
                    passes = false;
                    break;
                }
            if (!passes) break;
        }
        if (!passes) continue;
        if (isLoggingEnabled)
            Engine::Log::Info("All dependencies are met for " + pDependencies + " on index " + std::to_string(i));
        passing.push_back(baseList[i]);
    }
    return passing;
}

const std::vector<std::string>& ConfigDatabaseResults::GroupMembersOf(const std::string& value) const {
    auto found = groupMemo_.find(value);
    if (found == groupMemo_.end()) found = groupMemo_.emplace(value, MenuLookups::GroupMembers(value)).first;
    return found->second;
}

std::vector<std::string> ConfigDatabaseResults::CheckForGroups(const std::vector<std::string>& inputData) const {
    // Outside a level, a content test or a check, the reads of this call alone are shared.
    const GroupMemoScope memo(*this);
    std::vector<std::string> expanded;
    for (const std::string& value : inputData) {
        const std::vector<std::string> members = GroupMembersOf(value);
        if (members.empty()) {
            expanded.push_back(value);
            continue;
        }
        for (const std::string& member : members) {
            const bool self = member == value;
            // Groups stand for their members one level deep: a member that is a group itself
            // (nested groups, or a cycle of them) is offered under its own name.
            if (!self && GroupMembersOf(member).empty()) {
                expanded.push_back(member);
                continue;
            }
            if (warnedGroups_.insert(value + ">" + member).second)
                Engine::Log::Warning(self ? "CDR - Group " + value + " lists itself as a member (T_GROUPS): that member is left out"
                                          : "CDR - Group " + value + " lists the group " + member +
                                                " as a member (T_GROUPS): groups are expanded one level, so it is offered as it is");
            if (!self) expanded.push_back(member);
        }
    }
    return expanded;
}

std::vector<std::string>& ConfigDatabaseResults::FilterOnAvailability(const std::string& /*menuCommand*/,
                                                                       std::vector<std::string>& availableContentList,
                                                                       const std::string& prefix) const {
    auto kept = availableContentList.begin();
    for (auto it = availableContentList.begin(); it != availableContentList.end(); ++it) {
        const std::string& value = *it;
        bool keep = value.rfind('@', 0) == 0 || value.rfind("DC%", 0) == 0;
        if (!keep) {
            const std::string code = MenuLookups::AvailabilityCode("[" + prefix + "]" + value);
            keep = code == "2";
            if (!keep) Verbose(value + " is removed for having availability code " + code);
        }
        if (keep) {
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
    }
    availableContentList.erase(kept, availableContentList.end());
    return availableContentList;
}

std::vector<std::string> ConfigDatabaseResults::LineOptions(const StringListParameters& line, const ActionString& action,
                                                            bool withIs) const {
    const ActionString::ActionArguments* target = Argument(action, 1);
    if (!target) return {};
    std::vector<std::string> options = CheckForGroups(ListOf(line, target->subject));
    const std::string function = target->filterFunction.value_or("");
    const std::vector<std::string>& arguments = FilterArguments(*target);
    const std::string text = arguments.empty() ? std::string() : arguments.front();
    if (function == "StartsWith" || function == "EndsWith" || (withIs && function == "Is")) {
        std::erase_if(options, [&](const std::string& option) {
            if (function == "StartsWith") return option.rfind(text, 0) != 0;
            if (function == "EndsWith")
                return option.size() < text.size() || option.compare(option.size() - text.size(), text.size(), text) != 0;
            return option != text;
        });
    }
    return options;
}

bool ConfigDatabaseResults::hasContent(const std::string& command, const std::string& dependencies, const std::string& prefix) {
    Verbose("COMMAND: " + command + " !! > " + dependencies);
    const GroupMemoScope memo(*this);
    dbFilteredOnDependency = FilterOnDependencies(dbLinesSplitList, dependencies);
    if (command.empty()) {
        Engine::Log::Warning("CDR - Menu row " + (rowInProcess_.empty() ? std::string("?") : rowInProcess_) + " has no command");
        return false;
    }
    const ActionString action(std::string_view(command).substr(1));
    std::vector<std::string> result;
    const ActionString::ActionArguments* source = Argument(action, 0);
    const ActionString::ActionArguments* target = Argument(action, 1);

    if (action.action == "GetAvailableZones") {
        if (availableZones) result = availableZones();
    } else if (action.action == "GetFrom" && source && target && source->subject == "SELECTION") {
        if (source->filterFunction.value_or("") == "check") {
            const std::vector<std::string>& pairs = FilterArguments(*source);
            Verbose("CONTAINS CHECK SUB-FILTER: " + std::to_string(pairs.size()));
            for (std::size_t l = dbFilteredOnDependency.size(); l-- > 0;) {
                const StringListParameters& line = dbFilteredOnDependency[l];
                bool fails = false;
                for (std::size_t p = 0; p + 1 < pairs.size() && !fails; p += 2) {
                    const std::vector<std::string> options = ListOf(line, pairs[p]);
                    const std::string& value = pairs[p + 1];
                    if (!value.empty() && value[0] == '!')
                        fails = Contains(options, value.substr(1));
                    else
                        fails = !Contains(options, value);
                }
                if (fails) dbFilteredOnDependency.erase(dbFilteredOnDependency.begin() + static_cast<std::ptrdiff_t>(l));
                if (dbFilteredOnDependency.empty()) break;
            }
        }
        std::unordered_set<std::string> seen;
        for (const StringListParameters& line : dbFilteredOnDependency)
            for (std::string& option : LineOptions(line, action, true))
                if (seen.insert(option).second) result.push_back(std::move(option));
        Verbose("MC - " + command + " >>> " + std::to_string(result.size()) + " item(s) ");
        FilterOnAvailability(command, result, prefix);
        Verbose("MC - " + command + " >>> " + std::to_string(result.size()) + " item(s) ");
    } else if (action.action == "GetFrom" && source && target) {
        const std::string op = target->filterFunction.value_or("");
        const std::vector<std::string>& filter = FilterArguments(*target);
        const std::string filterColumn = filter.size() > 0 ? filter[0] : std::string();
        const std::string filterValue = filter.size() > 1 ? filter[1] : std::string();
        const std::string text = MenuLookups::TableText(source->subject, target->subject, op, filterColumn, filterValue);
        Verbose("MC - NewCommand: " + text);
        if (text.find('@') != std::string::npos) {
            result = {"DC%" + text, "DC%" + text};
        } else {
            std::vector<StringParameters> rows;
            MenuLookups::TableRows(source->subject, target->subject, op, filterColumn, filterValue, rows);
            for (const StringParameters& row : rows) result.push_back(row.GetByID(target->subject));
        }
    } else {
        Engine::Log::Warning("CDR - Menu row " + (rowInProcess_.empty() ? std::string("?") : rowInProcess_) +
                             " has a command of an unknown form: " + command);
    }

    if (!result.empty() && result.front().rfind("DC%", 0) != 0 && target) {
        const std::string& id = target->subject;
        const std::string& first = result.front();
        bool registerIt = true;
        if (defaultConfiguration.HasID(id)) {
            const std::string current = defaultConfiguration.GetByID(id);
            const std::vector<std::string> order = dbLinesSplitList.empty() ? std::vector<std::string>()
                                                                             : ListOf(dbLinesSplitList.front(), id);
            const auto position = [&order](const std::string& value) {
                const auto found = std::find(order.begin(), order.end(), value);
                return found == order.end() ? -1 : static_cast<int>(found - order.begin());
            };
            if (position(first) >= position(current))
                registerIt = false;
            else if (isLoggingEnabled)
                Engine::Log::Info("DC - Registering: " + id + " as " + first + " as override for " + current);
        } else if (isLoggingEnabled) {
            Engine::Log::Info("DC - Registering: " + id + " as " + first);
        }
        if (registerIt) defaultConfiguration.Register(id, first);
    }
    if (!result.empty()) isPreparingMenuArchitecture = false;
    return result.size() > 1;
}

void ConfigDatabaseResults::SendDefaultConfiguration() {
    const bool skip = defaultConfigSet || prepArchitectureTimeCode != Engine::Time::time() || isPreparingMenuArchitecture;
    Engine::Log::Info(std::to_string(static_cast<long long>(Engine::Time::time() * 1000.0f)) + " CDR - SendDefaultConfiguration - " +
                      (skip ? "IGNORING" : "SENDING") + "\n" + defaultConfiguration.GetDebugLog());
    if (skip) return;
    defaultConfigSet = true;
    onDefaultConfiguration.Invoke(defaultConfiguration);
}

void ConfigDatabaseResults::CheckPreviouslyAppliedItemsForCompatibility(const std::string& lastID, const std::string& lastValue) {
    Engine::Log::Info("CheckPreviouslyAppliedItemsForCompatibility " + lastID + ":" + lastValue);
    if (!activeAutoCorrect.empty() && lastID + ">>" + lastValue == activeAutoCorrect) {
        activeAutoCorrect.clear();
        return;
    }
    const int frame = Engine::Time::frameCount();
    if (lastCompatibilityCheckFrame == frame) {
        Engine::Log::Warning("COMPATIBILITY CHECK REQUEST ALREADY PROCCESSED FOR THIS FRAME");
        return;
    }
    lastCompatibilityCheckFrame = frame;
    for (std::size_t i = 0; i < lastValidCompatibilityCheck.idList.size(); ++i)
        Engine::Log::Info(std::to_string(i) + " : " + lastValidCompatibilityCheck.idList[i] + " = " +
                          FirstValue(lastValidCompatibilityCheck, lastValidCompatibilityCheck.idList[i]));
    Engine::Log::Info("CheckPreviouslyAppliedItemsForCompatibility > " + lastID + " : " + lastValue);
    if (Contains(ListOf(lastValidCompatibilityCheck, lastID), lastValue)) return;

    Engine::Log::Info("Last change is not in previously checked config");
    const GroupMemoScope memo(*this);
    const std::vector<StringListParameters> lines = FilterOnDependencies(dbLinesSplitList, lastID);
    Engine::Log::Info("filtered lines count: " + std::to_string(lines.size()));
    int reference = -1;
    StringParameters referenceInvalid;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        StringParameters invalid;
        for (std::size_t s = 0; s < selectedParameterList.idList.size(); ++s) {
            const std::string& id = selectedParameterList.idList[s];
            const std::string base = BaseID(id);
            if (base == "coloris") continue;
            const std::string value = FirstValue(selectedParameterList, id);
            if (value.empty()) continue;
            if (Contains(CheckForGroups(ListOf(lines[l], base)), value)) continue;
            Engine::Log::Info(value + " is invalid for " + base + " (" + id + ")");
            invalid.Register(id, value);
        }
        const bool valid = invalid.idList.empty();
        Engine::Log::Info(std::string("isValidConfig ?  ") + (valid ? "True" : "False"));
        if (valid) {
            lastValidCompatibilityCheck = StringListParameters();
            for (std::size_t s = 0; s < selectedParameterList.idList.size(); ++s)
                for (const std::string& value : ListOf(selectedParameterList, selectedParameterList.idList[s]))
                    lastValidCompatibilityCheck.Register(selectedParameterList.idList[s], value, false);
            return;
        }
        if (reference < 0 || invalid.idList.size() > referenceInvalid.idList.size()) {
            reference = static_cast<int>(l);
            referenceInvalid = invalid;
        }
    }
    Engine::Log::Info("Config is invalid with reference line " + std::to_string(reference) + "(" + std::to_string(lines.size()) +
                      ") > " + std::to_string(referenceInvalid.idList.size()));
    if (reference < 0) {
        lastValidCompatibilityCheck.Clear();
        return;
    }
    itemsToChangeAutoCorrect = referenceInvalid;
    dbFilteredAutoCorrect = lines[static_cast<std::size_t>(reference)];
    revertID = lastID;
    if (!lastValidCompatibilityCheck.HasID(lastID)) {
        Engine::Log::Info("Unable to determine revertValue - " + lastID + " was not found");
    } else if (const std::string value = FirstValue(lastValidCompatibilityCheck, lastID); value.empty()) {
        Engine::Log::Info("Unable to determine revertValue - " + lastID + " was found but with no content");
    } else {
        revertValue = value;
    }
    onAutoCorrectRequest.Invoke("");
}

void ConfigDatabaseResults::ApplyAutoCorrectiveMeasuresForValidConfiguration() {
    Engine::Log::Info("ApplyAutoCorrectiveMeasuresForValidConfiguration");
    const StringParameters items = itemsToChangeAutoCorrect;
    for (const std::string& id : items.idList) {
        Engine::Log::Info("Checking item to change " + id);
        const std::vector<std::string> options = ListOf(dbFilteredAutoCorrect, BaseID(id));
        Engine::Log::Info("Number of available options for item : " + std::to_string(options.size()));
        if (options.empty()) continue;
        // The line may name a group: the first of its members is the choice.
        const std::vector<std::string> expanded = CheckForGroups({options.front()});
        const std::string first = expanded.empty() ? options.front() : expanded.front();
        Engine::Log::Info("Auto Selecting item (" + id + "," + first + ")");
        lastValidCompatibilityCheck.Register(id, first, true);
        selectedParameterList.Register(id, first, true);
        activeAutoCorrect = id + ">>" + first;
        onSelectedItem.Invoke(id, first);
    }
    lastValidCompatibilityCheck.Clear();
}

void ConfigDatabaseResults::RevertToValidConfiguration() {
    Engine::Log::Info("RevertToValidConfiguration >> " + revertID + ":" + revertValue);
    if (revertValue.empty()) return;
    // The menu's own record follows, so that the next check does not find the refused value.
    selectedParameterList.Register(revertID, revertValue, true);
    onSelectedItem.Invoke(revertID, revertValue);
}
