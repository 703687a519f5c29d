#include "catalogue/DatabaseSubCommand.h"

#include "platform/core/Log.h"
#include "platform/database/SqlText.h"

namespace Quorvel::Database {

void DatabaseSubCommand::GenerateSubCommand(const std::string& filter) {
    GenerateSubCommand(std::vector<std::string>{filter});
}

std::string DatabaseSubCommand::BuildCondition(const std::vector<std::string>& filters) const {
    std::string text;
    for (const std::string& value : filters) {
        if (value.empty()) continue;
        if (!text.empty()) text += " " + rsCC.multiElementLink + " ";
        text += "(" + rsCC.column + " " + rsCC.ccOperator + " " +
                Engine::SqlText::QuoteLiteral(rsCC.contentPrefix + value + rsCC.contentSuffix) + ")";
    }
    return text;
}

void DatabaseSubCommand::GenerateSubCommand(const std::vector<std::string>& filters) {
    const std::string text = BuildCondition(filters);
    if (!text.empty()) Engine::Log::Info("GenerateSubCommand: " + text);
    // `filters` may be this very list (re-sending the active filters).
    if (&filters != &activefilters) activefilters = filters;
    if (isEnabled) onActiveFiltersChanged.Invoke(std::to_string(activefilters.size()));
    if (HasSubscribers(onSubCommandChanged))
        onSubCommandChanged.Invoke(commandElementType, commandElementID, isEnabled ? text : std::string());
}

}  // namespace Quorvel::Database
