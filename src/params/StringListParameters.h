#pragma once
// Ordered string ids, each with a list of strings: modifier lists, zones, multi-valued settings.
// No entry holds an empty list as far as the bag's own operations go. The lists are shared
// handles (see StringList.h): registering a list stores that list object, not a copy.
#include <string>
#include <string_view>
#include <vector>

#include "params/PartialString.h"
#include "params/StringList.h"

namespace Quorvel::DynamicParameters {

class StringListParameters {
public:
    std::vector<std::string> idList;
    std::vector<StringList> valuesList;

    StringListParameters() = default;

    // One value: Register(id, value, true).
    void Register(const std::string& id, const std::string& value) { Register(id, value, true); }
    // One value. Unique: the id's list becomes [value]; otherwise `value` is added when missing.
    // An empty value removes the id (unique) or does nothing. Logs "ADD "/"CHANGE " every call.
    void Register(const std::string& id, const std::string& value, bool isUniqueValue);
    // A list: Register(id, newValues, false).
    void Register(const std::string& id, const StringListRef& newValues) { Register(id, newValues, false); }
    // A list, stored itself for a new id or with `replaceContent`; otherwise its items are
    // appended to the id's list without any check for repeats. Null or empty lists do nothing.
    void Register(const std::string& id, const StringListRef& newValues, bool replaceContent);

    // Removes the first occurrence of `value` from the id's list, and the entry once that list
    // is empty. Nothing for an absent id or an empty value.
    void UnRegister(std::string_view id, std::string_view value);

    int FindIndexFor(std::string_view id) const;
    // The id's live list; for an absent id a new empty list that the bag does not hold.
    StringListRef GetByID(std::string_view id) const;
    void RemoveAt(int index);
    bool Remove(std::string_view id);
    void Clear();

    bool HasID(std::string_view pID) const { return FindIndexFor(pID) >= 0; }
    // Some entry's list contains `pValue` exactly.
    bool HasValue(std::string_view pValue) const { return FindIndexForValue(pValue) >= 0; }
    // The first entry whose list contains `value` exactly (no star pattern), or -1.
    int FindIndexForValue(std::string_view value) const;
    // The id of that entry, or the empty string.
    std::string FindIdForValue(std::string_view value) const;

    // Adds every value of every entry of `param`, in order, without making lists unique.
    void CopyFrom(const StringListParameters& param);

    // Merges a coded string such as "a@1|b@2"; each entry is Register(id, value, true).
    void Populate(std::string_view codedString, char entrySeperator, char idSeparator);

    // "id:v1,v2" per entry, entries joined by "\n".
    std::string GetDebugLog() const;

    // The entries whose id passes the test, sharing this bag's list objects.
    StringListParameters GetParametersByPartialID(PartialString filterCommand, std::string_view stringValue) const;

    std::vector<std::string>& GetIDList() { return idList; }
    const std::vector<std::string>& GetIDList() const { return idList; }
    std::vector<StringList>& GetValuesList() { return valuesList; }
    const std::vector<StringList>& GetValuesList() const { return valuesList; }

private:
    // The list of entry `index` to edit, or null when the lists are out of step.
    std::vector<std::string>* ListAt(int index);
};

}  // namespace Quorvel::DynamicParameters
