#pragma once
// One SQL statement run on the main catalogue connection (Quorvel::Database::Database), with its
// rows kept as catalogue rows. The statement runs at construction and at every Process().
// A statement that cannot be prepared raises DatabaseError and leaves the rows as they were.
#include <string>
#include <vector>

#include "params/StringParameters.h"

namespace Quorvel::Database {

class Query {
public:
    std::string statement;
    std::vector<DynamicParameters::StringParameters> dbResults;

    explicit Query(std::string pStatement);

    void Process(std::string pStatement);
    void Process();
    // Logs "Querying: " + statement, then refills dbResults.
    void QueryDatabase();
    std::vector<DynamicParameters::StringParameters>& GetResults() { return dbResults; }
    // Logs the row count; the first value of the first row, or "" without rows.
    std::string GetResult() const;
};

}  // namespace Quorvel::Database
