#pragma once
// Groups catalogue rows by the value of one column before they are shown, one group per value in
// the order the values first appear.
#include <string>
#include <string_view>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"

namespace Quorvel::Utilities {

class GroupParameters : public Engine::ComponentOf<GroupParameters> {
public:
    using Rows = std::vector<DynamicParameters::StringParameters>;
    using Groups = std::vector<Rows>;
    using ListListStringParametersEvent = Engine::Event<Groups&>;

    // The column by which rows are grouped; empty means one group per row.
    std::string groupItemsForID;
    // The last grouping.
    Groups results;
    ListListStringParametersEvent onResultsUpdate;
    // The number of groups, in decimal.
    StandardEvents::StringEvent onResultCountUpdate;

    void GroupItemsForID(const std::string& groupingID) { groupItemsForID = groupingID; }
    // Groups `newResults` by `groupItemsForID` into `results`, then raises onResultsUpdate and
    // onResultCountUpdate.
    void UpdateResults(const Rows& newResults);

    // Empty `groupingID`: every row holding an entry is a group of its own. Otherwise one group
    // per value of the column (rows without it share the empty value), ordered by first appearance.
    static Groups GroupByID(std::string_view groupingID, const Rows& newResults);
};

}  // namespace Quorvel::Utilities
