#include "params/GroupParameters.h"

#include <algorithm>

namespace Quorvel::Utilities {

using DynamicParameters::StringParameters;

GroupParameters::Groups GroupParameters::GroupByID(std::string_view groupingID, const Rows& newResults) {
    Groups groups;
    if (groupingID.empty()) {
        for (const StringParameters& row : newResults)
            if (!row.idList.empty()) groups.push_back({row});
        return groups;
    }
    std::vector<std::string> seen;
    for (const StringParameters& row : newResults) {
        const std::string value = row.GetByID(groupingID);
        if (std::find(seen.begin(), seen.end(), value) != seen.end()) continue;
        seen.push_back(value);
        Rows& group = groups.emplace_back();
        for (const StringParameters& candidate : newResults)
            if (candidate.GetByID(groupingID) == value) group.push_back(candidate);
    }
    return groups;
}

void GroupParameters::UpdateResults(const Rows& newResults) {
    results = GroupByID(groupItemsForID, newResults);
    const std::string count = std::to_string(results.size());
    onResultsUpdate.Invoke(results);
    onResultCountUpdate.Invoke(count);
}

}  // namespace Quorvel::Utilities
