#include "catalogue/DatabaseCommandFromCodedString.h"

#include <algorithm>

#include "params/StringTools.h"
#include "platform/database/SqlText.h"

namespace Quorvel::Database {

void DatabaseCommandFromCodedString::GenerateCommand(const std::string& codedString) {
    if (codedString.empty()) return;
    onCommandGenerated.Invoke(BuildCommand(codedString));
}

std::string DatabaseCommandFromCodedString::BuildCommand(const std::string& codedString) const {
    std::vector<std::string> parts(1);
    for (char c : codedString) {
        if (std::find(separators.begin(), separators.end(), c) != separators.end())
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }

    std::string conditions;
    const std::size_t count = std::min(parts.size(), componentHeaders.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (parts[i].empty()) continue;
        if (!conditions.empty()) conditions += " AND ";
        conditions += "( " + componentHeaders[i] + " LIKE " + Engine::SqlText::QuoteLiteral(parts[i]) + " )";
    }
    std::string command(Tools::StringTools::TrimWhiteSpace(baseCommand));
    if (!conditions.empty()) command += " WHERE " + conditions;
    return command;
}

}  // namespace Quorvel::Database
