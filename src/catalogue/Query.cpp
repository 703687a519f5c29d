#include "catalogue/Query.h"

#include <utility>

#include "catalogue/CatalogueReader.h"
#include "catalogue/Database.h"
#include "platform/core/Log.h"

namespace Quorvel::Database {

Query::Query(std::string pStatement) : statement(std::move(pStatement)) { QueryDatabase(); }

void Query::Process(std::string pStatement) {
    statement = std::move(pStatement);
    QueryDatabase();
}

void Query::Process() { QueryDatabase(); }

void Query::QueryDatabase() {
    Engine::Log::Info("Querying: " + statement);
    CatalogueReader::Run(Database::Connection(), statement, dbResults);
}

std::string Query::GetResult() const {
    Engine::Log::Info(std::to_string(dbResults.size()));
    if (dbResults.empty() || dbResults.front().valuesList.empty()) return {};
    return dbResults.front().valuesList.front();
}

}  // namespace Quorvel::Database
