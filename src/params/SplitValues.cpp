#include "params/SplitValues.h"

#include "params/StringTools.h"
#include "params/TextSplit.h"

namespace Quorvel::Utilities {

using DynamicParameters::StringParameters;

namespace {

// Same ids with the same values, whatever their order. Rows built by Register hold unique ids.
bool SameEntries(const StringParameters& a, const StringParameters& b) {
    if (a.idList.size() != b.idList.size()) return false;
    for (std::size_t i = 0; i < a.idList.size() && i < a.valuesList.size(); ++i) {
        const int index = b.FindIndexFor(a.idList[i]);
        if (index < 0 || b.valuesList[static_cast<std::size_t>(index)] != a.valuesList[i]) return false;
    }
    return true;
}

}  // namespace

void SplitValues::Split(const Rows& content) {
    Split(content, columnID);
}

void SplitValues::Split(const Rows& content, const std::vector<std::string>&) {
    Split(content, columnID);
}

void SplitValues::Split(const Rows& content, const std::string& field, const std::vector<std::string>&) {
    Split(content, field);
}

void SplitValues::Split(const Rows& content, const std::string& field) {
    // Built apart and moved in at the end: `content` may be our own `result`, handed back by the
    // wiring.
    Rows rows;
    for (const StringParameters& source : content) {
        if (columnID.empty()) continue;
        for (const std::string& piece : Tools::SplitAtAny(source.GetByID(columnID), splitToken)) {
            StringParameters row;
            row.CopyFrom(source);
            row.Register(field, std::string(Tools::StringTools::TrimWhiteSpace(piece)));
            if (distinct) {
                bool repeated = false;
                for (const StringParameters& kept : rows) repeated = repeated || SameEntries(kept, row);
                if (repeated) continue;
            }
            rows.push_back(std::move(row));
        }
    }
    result = std::move(rows);
    onContentChanged.Invoke(result);
}

}  // namespace Quorvel::Utilities
