#pragma once
// Reading catalogue statements into catalogue rows, and the key lookup both connection
// components share.
//
// A catalogue row is one StringParameters per result row: ids are the result column names in
// order, values the cell texts. Text cells give their text, integer cells their value as a 32-bit
// signed integer in decimal, real cells their shortest round-trip decimal text ("2.5"); null and
// blob cells give no entry, nor does an empty text (registering the empty value adds nothing).
// A repeated column name keeps its first position and takes the later value. Rows without any
// entry are dropped.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/StringParameters.h"

namespace Engine {
class SqliteConnection;
class SqliteStatement;
}  // namespace Engine

namespace Quorvel::Database {

class CatalogueReader {
public:
    using Row = DynamicParameters::StringParameters;

    // The text of a cell by the rules above; nothing for a null or blob cell.
    static std::optional<std::string> CellText(const Engine::SqliteStatement& statement, int column);
    static Row ReadRow(const Engine::SqliteStatement& statement);

    // Prepares `sql` (DatabaseError when it cannot be; `results` is then left as it was), clears
    // `results` and appends every non-empty row. A null connection cannot prepare anything. When
    // a step fails part-way (an error line), `results` ends empty.
    static void Run(Engine::SqliteConnection* connection, std::string_view sql, std::vector<Row>& results);

    // The `readColumn` cell of the last row whose `conditionalColumn` equals
    // `conditionalKeyword`: "SELECT * FROM <table> WHERE (<conditionalColumn>=?)" with the keyword
    // bound. A null cell reads as "", and so does a lookup whose step fails (an error line).
    // Table and column names must be plain identifiers; other names are logged as an error and
    // give "". DatabaseError when the statement cannot be prepared.
    static std::string GetItem(Engine::SqliteConnection* connection, std::string_view table,
                               std::string_view conditionalColumn, std::string_view conditionalKeyword,
                               std::string_view readColumn);

    // Logs an error naming `operation` when a table or column name is not a plain identifier.
    static bool CheckIdentifiers(std::string_view operation, std::initializer_list<std::string_view> names);
};

}  // namespace Quorvel::Database
