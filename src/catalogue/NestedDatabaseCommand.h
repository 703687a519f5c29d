#pragma once
// Combines two statements with IN: the column selected by the nested statement must be among
// its results.
//   main = "SELECT * FROM T_INDEX ORDER BY nom", nested = "SELECT DISTINCT ref FROM T_GROUPS"
//   -> "SELECT * FROM T_INDEX  WHERE ref IN (SELECT DISTINCT ref FROM T_GROUPS)ORDER BY nom"
// The condition goes before "GROUP BY", else before "ORDER BY", else at the end; it starts with
// " AND " when main holds "WHERE", else " WHERE ". Keywords are matched case-sensitively.
#include <string>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

namespace Quorvel::Database {

class NestedDatabaseCommand : public Engine::ComponentOf<NestedDatabaseCommand> {
public:
    std::string defaultMainCommand;
    std::string defaultNestedCommand;
    std::string mainCommand;
    std::string nestedCommand;
    StandardEvents::StringEvent onCommandChanged;

    // An unchanged text raises nothing; otherwise stores it and raises onCommandChanged.
    void SetMainCommand(const std::string& command);
    void SetNestedCommand(const std::string& command);
    std::string GenerateCommand() const;
    // Empties both run-time texts; raises nothing.
    void Reset();

    // The combination itself. A nested text without a column part ("SELECT" or "FROM" missing)
    // leaves `main` as it is, with a warning.
    static std::string Combine(const std::string& main, const std::string& nested);

protected:
    // Raises onCommandChanged with the statement; a failure downstream is logged.
    void OnEnable() override;
};

}  // namespace Quorvel::Database
