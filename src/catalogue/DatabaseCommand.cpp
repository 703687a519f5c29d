#include "catalogue/DatabaseCommand.h"

#include <algorithm>

#include "catalogue/SubCommandEvent.h"
#include "platform/core/Log.h"

namespace Quorvel::Database {

void DatabaseCommand::SetCommandComponent(CommandElementType type, const std::string& id, const std::string& subcommand) {
    auto& entries = rCC.overrideCommandEntries;
    const auto found = std::find_if(entries.begin(), entries.end(), [type](const CommandEntry& e) { return e.type == type; });
    if (found != entries.end()) {
        found->commandPairs.Register(id, subcommand);
        if (found->commandPairs.idList.empty()) entries.erase(found);
    } else if (!subcommand.empty()) {
        entries.emplace_back(type, id, subcommand, multiElementLink);
    }
    if (HasSubscribers(onCommandChanged)) onCommandChanged.Invoke(GenerateCommand());
}

const CommandEntry* DatabaseCommand::FirstEntryOf(CommandElementType type) const {
    for (const CommandEntry& entry : rCC.overrideCommandEntries)
        if (entry.type == type) return &entry;
    return nullptr;
}

std::string DatabaseCommand::GenerateCommandSyntaxFor(const CommandEntry& cmdEntry) {
    std::string syntax;
    const std::string link = " " + cmdEntry.multiElementLink + " ";
    const auto& values = cmdEntry.commandPairs.valuesList;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) syntax += link;
        syntax += values[i];
    }
    return syntax;
}

std::string DatabaseCommand::GenerateCommand() const {
    std::string command = "SELECT";
    if (const CommandEntry* columns = FirstEntryOf(CommandElementType::Column))
        command += " " + GenerateCommandSyntaxFor(*columns);
    else
        command += " " + rCC.defaultColumns;

    if (const CommandEntry* table = FirstEntryOf(CommandElementType::Table))
        command += " FROM " + GenerateCommandSyntaxFor(*table);
    else if (!rCC.defaultTable.empty())
        command += " FROM " + rCC.defaultTable;

    if (const CommandEntry* where = FirstEntryOf(CommandElementType::Where))
        command += " WHERE (" + GenerateCommandSyntaxFor(*where) + ")";
    else if (!rCC.defaultWhereStatement.empty())
        command += " WHERE " + rCC.defaultWhereStatement;

    if (const CommandEntry* order = FirstEntryOf(CommandElementType::Order))
        command += " ORDER BY " + GenerateCommandSyntaxFor(*order);
    else if (!rCC.defaultOrderStatement.empty())
        command += " ORDER BY " + rCC.defaultOrderStatement;
    return command;
}

void DatabaseCommand::Reset() { rCC.overrideCommandEntries.clear(); }

void DatabaseCommand::OnEnable() {
    try {
        onCommandChanged.Invoke(GenerateCommand());
    } catch (const std::exception& error) {
        Engine::Log::Error("DatabaseCommand " + (GetObject() ? GetObject()->name : std::string()) + ": " + error.what());
    }
}

}  // namespace Quorvel::Database
