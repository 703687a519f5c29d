#pragma once
// Assembles a SELECT statement from clause pieces received at run time, with scene defaults for
// every clause without a piece:
//   "SELECT " + columns [+ " FROM " + table] [+ " WHERE (" + conditions + ")" | " WHERE " + default]
//   [+ " ORDER BY " + ordering]
// Each clause uses the first entry of its type; the pieces of an entry are joined with
// " " + its link + " ".
#include <string>

#include "catalogue/CommandEntry.h"
#include "catalogue/ResultCommandComponents.h"
#include "params/StandardEvents.h"
#include "platform/core/Component.h"

namespace Quorvel::Database {

class DatabaseCommand : public Engine::ComponentOf<DatabaseCommand> {
public:
    ResultCommandComponents rCC;
    // The link given to entries created at run time.
    std::string multiElementLink = "AND";
    StandardEvents::StringEvent onCommandChanged;

    // Records (type, id, subcommand): an empty subcommand removes the id, and an entry left
    // without pieces is removed. Then raises onCommandChanged with the statement when it has
    // subscribers.
    void SetCommandComponent(CommandElementType type, const std::string& id, const std::string& subcommand);
    std::string GenerateCommand() const;
    static std::string GenerateCommandSyntaxFor(const CommandEntry& cmdEntry);
    // Forgets the pieces received; raises nothing.
    void Reset();

protected:
    // Raises onCommandChanged with the statement; a failure downstream is logged.
    void OnEnable() override;

private:
    const CommandEntry* FirstEntryOf(CommandElementType type) const;
};

}  // namespace Quorvel::Database
