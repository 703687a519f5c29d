#pragma once
// The catalogue reads of the configuration menu: group members, availability codes and the rows
// of a table command. Every key is bound as a parameter, never spliced into the text; table and
// column names must be plain identifiers and operators one of a short list, else an error line
// and no rows. Each read prepares the same text, so the connection's statement cache hands back
// the compiled statement: a lookup costs a reset, a bind and a step.
//
// The reads use the main catalogue connection unless `connection` is set (tests, benchmarks).
// Without an open connection every read logs one warning and gives nothing.
#include <string>
#include <string_view>
#include <vector>

#include "params/StringParameters.h"

namespace Engine {
class SqliteConnection;
}

namespace Quorvel::Menu {

class MenuLookups {
public:
    // Null: the main catalogue connection.
    static Engine::SqliteConnection* connection;

    // The members of the group `group` (T_GROUPS "ref" of the rows whose "grp" is it), in order;
    // empty when it is no group.
    static std::vector<std::string> GroupMembers(std::string_view group);
    // The "Dispo" text of the first T_TRAD row whose id is `reference`; "-1" without a row.
    static std::string AvailabilityCode(std::string_view reference);
    // The rows of SELECT column FROM table WHERE filterColumn OPERATOR ?, the value bound.
    // False (and no rows) when a name or the operator is not allowed or the read fails.
    static bool TableRows(const std::string& table, const std::string& column, const std::string& op,
                          const std::string& filterColumn, const std::string& filterValue,
                          std::vector<DynamicParameters::StringParameters>& rows);
    // The product lines of the product keyword `modele` (T_PRODUCTLINES), as catalogue rows.
    static std::vector<DynamicParameters::StringParameters> ProductLines(std::string_view modele);
    // The operator in upper case when it is one the table form accepts (LIKE, IS, IS NOT, =, !=,
    // <>, GLOB), else "".
    static std::string AllowedOperator(std::string_view op);
    // The text of the table form as it is logged, the value quoted.
    static std::string TableText(const std::string& table, const std::string& column, const std::string& op,
                                 const std::string& filterColumn, const std::string& filterValue);

private:
    static Engine::SqliteConnection* Connection();
};

}  // namespace Quorvel::Menu
