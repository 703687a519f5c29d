#include "params/StringListParameters.h"

#include <algorithm>

#include "params/ParameterBag.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"

namespace Quorvel::DynamicParameters {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::vector<std::string>* StringListParameters::ListAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= valuesList.size()) return nullptr;
    StringList& entry = valuesList[static_cast<std::size_t>(index)];
    // A null handle (possible only by direct edits) reads as an empty list; give it one to edit.
    if (!entry.list) entry.list = StringList::MakeList();
    return entry.list.get();
}

void StringListParameters::Register(const std::string& id, const std::string& value, bool isUniqueValue) {
    const int index = FindIndexFor(id);
    Engine::Log::Info((index < 0 ? "ADD " : "CHANGE ") + id + " : " + value);
    if (index < 0) {
        if (value.empty()) return;
        idList.push_back(id);
        valuesList.emplace_back(StringList::MakeList({value}));
        return;
    }
    if (static_cast<std::size_t>(index) >= valuesList.size()) {
        Engine::Log::Error(kLengthMismatchError);
        return;
    }
    if (isUniqueValue) {
        if (value.empty()) {
            RemoveAt(index);
        } else {
            // A new list: an entry that shared its list with another bag stops sharing it.
            valuesList[static_cast<std::size_t>(index)].list = StringList::MakeList({value});
        }
        return;
    }
    std::vector<std::string>& list = *ListAt(index);
    if (value.empty() || Contains(list, value)) return;
    list.push_back(value);
}

void StringListParameters::Register(const std::string& id, const StringListRef& newValues, bool replaceContent) {
    if (!newValues || newValues->empty()) return;
    const int index = FindIndexFor(id);
    if (index < 0) {
        idList.push_back(id);
        valuesList.emplace_back(newValues);
        return;
    }
    if (static_cast<std::size_t>(index) >= valuesList.size()) {
        Engine::Log::Error(kLengthMismatchError);
        return;
    }
    if (replaceContent) {
        valuesList[static_cast<std::size_t>(index)].list = newValues;
        return;
    }
    std::vector<std::string>& list = *ListAt(index);
    // Copy first: `newValues` may be this very list, and a vector cannot insert a range of itself.
    const std::vector<std::string> items = *newValues;
    list.insert(list.end(), items.begin(), items.end());
}

void StringListParameters::UnRegister(std::string_view id, std::string_view value) {
    const int index = FindIndexFor(id);
    if (index < 0 || value.empty()) return;
    std::vector<std::string>* list = ListAt(index);
    if (!list) return;
    const auto found = std::find(list->begin(), list->end(), value);
    if (found != list->end()) list->erase(found);
    if (list->empty()) RemoveAt(index);
}

int StringListParameters::FindIndexFor(std::string_view id) const {
    for (std::size_t i = 0; i < idList.size(); ++i)
        if (idList[i] == id) return static_cast<int>(i);
    return -1;
}

StringListRef StringListParameters::GetByID(std::string_view id) const {
    const int index = FindIndexFor(id);
    if (index < 0) return StringList::MakeList();
    if (static_cast<std::size_t>(index) >= valuesList.size()) {
        Engine::Log::Error(kLengthMismatchError);
        return StringList::MakeList();
    }
    const StringListRef& list = valuesList[static_cast<std::size_t>(index)].list;
    return list ? list : StringList::MakeList();
}

void StringListParameters::RemoveAt(int index) {
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    if (at < idList.size()) idList.erase(idList.begin() + index);
    if (at < valuesList.size()) valuesList.erase(valuesList.begin() + index);
}

bool StringListParameters::Remove(std::string_view id) {
    const int index = FindIndexFor(id);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void StringListParameters::Clear() {
    idList.clear();
    valuesList.clear();
}

int StringListParameters::FindIndexForValue(std::string_view value) const {
    for (std::size_t i = 0; i < valuesList.size(); ++i)
        if (valuesList[i].list && Contains(*valuesList[i].list, value)) return static_cast<int>(i);
    return -1;
}

std::string StringListParameters::FindIdForValue(std::string_view value) const {
    const int index = FindIndexForValue(value);
    if (index < 0 || static_cast<std::size_t>(index) >= idList.size()) return {};
    return idList[static_cast<std::size_t>(index)];
}

void StringListParameters::CopyFrom(const StringListParameters& param) {
    // Snapshots: `param` may be this bag, or share list objects with it, and registering appends
    // to those lists while they are walked.
    const std::vector<std::string> ids = param.idList;
    std::vector<std::vector<std::string>> lists;
    for (const StringList& entry : param.valuesList)
        lists.push_back(entry.list ? *entry.list : std::vector<std::string>{});
    const std::size_t count = std::min(ids.size(), lists.size());
    for (std::size_t i = 0; i < count; ++i)
        for (const std::string& value : lists[i]) Register(ids[i], value, false);
}

void StringListParameters::Populate(std::string_view codedString, char entrySeperator, char idSeparator) {
    for (const std::string& entry : Tools::SplitKeepingEmpty(codedString, entrySeperator)) {
        const std::vector<std::string> parts = Tools::SplitKeepingEmpty(entry, idSeparator);
        if (parts.size() != 2) {
            Engine::Log::Warning("Invalid entry: " + entry);
            continue;
        }
        Register(parts[0], parts[1], true);
    }
}

std::string StringListParameters::GetDebugLog() const {
    std::string log;
    const std::size_t count = std::min(idList.size(), valuesList.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) log += "\n";
        log += idList[i] + ":";
        if (!valuesList[i].list) continue;
        const std::vector<std::string>& list = *valuesList[i].list;
        for (std::size_t j = 0; j < list.size(); ++j) log += (j > 0 ? "," : "") + list[j];
    }
    return log;
}

StringListParameters StringListParameters::GetParametersByPartialID(PartialString filterCommand,
                                                                    std::string_view stringValue) const {
    StringListParameters found;
    const std::size_t count = std::min(idList.size(), valuesList.size());
    for (std::size_t i = 0; i < count; ++i)
        if (PassesPartialString(filterCommand, idList[i], stringValue))
            found.Register(idList[i], valuesList[i].list, false);
    return found;
}

}  // namespace Quorvel::DynamicParameters
