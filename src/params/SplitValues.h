#pragma once
// Splits one column of catalogue rows into one row per piece before the rows are shown: a row
// whose "Coloris" holds "Blanc/Gris" becomes two rows, one per colour, each a copy of the source.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"

namespace Quorvel::Utilities {

class SplitValues : public Engine::ComponentOf<SplitValues> {
public:
    using Rows = std::vector<DynamicParameters::StringParameters>;

    // The column whose value is split.
    std::string columnID;
    // The separators.
    std::vector<std::string> splitToken;
    // Leave out a row when a row with the same ids and values (in any order) is already in
    // `result`.
    bool distinct = false;
    // The last output.
    Rows result;
    StandardEvents::ListStringParametersEvent onContentChanged;

    void SetColumnID(const std::string& id) { columnID = id; }
    void SetSplitToken(const std::vector<std::string>& tokens) { splitToken = tokens; }
    void SetDistinct(bool state) { distinct = state; }

    // Split(content, columnID).
    void Split(const Rows& content);
    // One row per piece of each row's `columnID` value, the trimmed piece registered as `field`;
    // then raises onContentChanged with `result`.
    void Split(const Rows& content, const std::string& field);
    // As above. The separators are always `splitToken`: the given array is not used.
    void Split(const Rows& content, const std::vector<std::string>& pSplitToken);
    void Split(const Rows& content, const std::string& field, const std::vector<std::string>& pSplitToken);
};

}  // namespace Quorvel::Utilities
