#include "catalogue/Database.h"

#include "catalogue/CatalogueReader.h"
#include "platform/core/StaticState.h"
#include "platform/database/SqliteConnection.h"

namespace Quorvel::Database {

Database* Database::instance = nullptr;
std::vector<std::shared_ptr<Engine::SqliteConnection>> Database::db(1);
std::vector<std::string> Database::dbFiles;
std::string Database::log;
bool Database::initialized = false;

namespace {
const bool registered = Engine::StaticState::Register([] {
    Database::instance = nullptr;
    Database::db.assign(1, nullptr);
    Database::dbFiles.clear();
    Database::log.clear();
    Database::initialized = false;
});
}  // namespace

Engine::SqliteConnection* Database::Connection() { return db.empty() ? nullptr : db[0].get(); }

std::string Database::GetItem(const std::string& table, const std::string& conditionalColumn,
                              const std::string& conditionalKeyword, const std::string& readColumn) {
    return CatalogueReader::GetItem(Connection(), table, conditionalColumn, conditionalKeyword, readColumn);
}

}  // namespace Quorvel::Database
