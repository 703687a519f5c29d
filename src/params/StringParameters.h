#pragma once
// Ordered string ids with string values: catalogue rows, selections, product descriptions.
// The empty string is the empty value (std::string has no null, so "null or empty" is empty).
#include <string>
#include <string_view>

#include "params/ParameterBag.h"
#include "params/PartialString.h"
#include "params/SerializableStringParameters.h"

namespace Quorvel::DynamicParameters {

class StringParameters : public ParameterBag<StringParameters, std::string> {
public:
    StringParameters() = default;

    static bool IsEmptyValue(const std::string& value) { return value.empty(); }
    static std::string EmptyValue() { return {}; }

    bool HasID(std::string_view pID) const { return FindIndexFor(pID) >= 0; }
    // Exact comparison, no pattern.
    bool HasValue(std::string_view pValue) const;
    // With a "*" in `value`: the first value passing the star pattern (trimmed comparison);
    // without: the first value equal to `value` exactly. -1 when none.
    int FindIndexForValue(std::string_view value) const;

    // Registers every entry of `param` in its order; entries of this bag not in `param` stay.
    void CopyFrom(const StringParameters& param);

    // Merges a coded string such as "a@1|b@2" (entry separator '|', id separator '@') into the
    // bag. Malformed entries are logged as warnings ("Invalid entry: " + entry) and skipped.
    void Populate(std::string_view codedString, char entrySeperator, char idSeparator);

    // "id:value\n" for every entry.
    std::string GetDebugLog() const;

    // Counts the differences from `param` (the reference) and logs them; 0 means equal.
    int Compare(const StringParameters& param) const;

    // The entries whose value passes the star pattern, in this bag's order.
    StringParameters SearchParameterValuesFor(std::string_view searchPattern) const;
    // The entries whose id passes `filterCommand` against `stringValue`, in order.
    StringParameters GetParametersByPartialID(PartialString filterCommand, std::string_view stringValue) const;

    SerializableStringParameters ConvertToSerializableClass() const;
};

}  // namespace Quorvel::DynamicParameters
