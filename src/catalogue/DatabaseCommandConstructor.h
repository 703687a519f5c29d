#pragma once
// Builds a SELECT statement from pieces kept by id:
//   "SELECT " + columns + " FROM " + table [+ " WHERE " + conditions]
// columns: "*" when a `select` value is "*", else the trimmed non-empty values joined with ","
// ("*" when none); table: the first trimmed `from` value ("T_INDEX" when none; more than one is
// logged as an error); conditions: every non-empty trimmed `where` value in parentheses, joined
// with " " + whereLinker + " ". Pieces arriving together (within 0.01 s) give one statement.
#include <string>

#include "catalogue/SubCommandEvent.h"
#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"

namespace Quorvel::Database {

class DatabaseCommandConstructor : public Engine::ComponentOf<DatabaseCommandConstructor> {
public:
    static constexpr float sendDelaySeconds = 0.01f;

    bool generateOnEnable = false;
    DynamicParameters::StringParameters select;
    DynamicParameters::StringParameters from;
    DynamicParameters::StringParameters where;
    std::string subCommandID;
    std::string whereLinker = "OR";
    std::string generatedCommand;
    std::string generatedSubCommand;
    StandardEvents::StringEvent onCommandChanged;
    SubCommandEvent onSubCommandChanged;

    // Registers the piece (an empty one removes the id; Order pieces are ignored), then schedules
    // SendCommandEvent unless one is pending or the object is inactive.
    void SetCommandComponentElement(CommandElementType type, const std::string& id, const std::string& subcommand);
    void SendCommandEvent();
    // The statement; raises onSubCommandChanged with the condition part.
    std::string GenerateDynamicCommand();

protected:
    void OnEnable() override;

private:
    // SendCommandEvent from the frame loop: a failure downstream is logged, not thrown.
    void SendCommandEventLogged();
    std::string ObjectName() const;
};

}  // namespace Quorvel::Database
