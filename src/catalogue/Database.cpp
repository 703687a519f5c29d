#include "catalogue/Database.h"

#include <optional>
#include <utility>

#include "catalogue/CatalogueReader.h"
#include "catalogue/CatalogueSlots.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/database/SqliteConnection.h"

namespace Quorvel::Database {

Database* Database::instance = nullptr;
std::vector<std::shared_ptr<Engine::SqliteConnection>> Database::db(1);
std::vector<std::string> Database::dbFiles;
std::string Database::log;
bool Database::initialized = false;
std::string Database::openingError;

namespace {
const bool registered = Engine::StaticState::Register([] {
    Database::instance = nullptr;
    Database::db.assign(1, nullptr);
    Database::dbFiles.clear();
    Database::log.clear();
    Database::initialized = false;
    Database::openingError.clear();
});
}  // namespace

Engine::SqliteConnection* Database::Connection() { return db.empty() ? nullptr : db[0].get(); }

std::string Database::GetItem(const std::string& table, const std::string& conditionalColumn,
                              const std::string& conditionalKeyword, const std::string& readColumn) {
    return CatalogueReader::GetItem(Connection(), table, conditionalColumn, conditionalKeyword, readColumn);
}

void Database::Start() {
    instance = this;
    StartRoutine(OpenCatalogue());
}

Engine::Routine Database::OpenCatalogue() {
    dbFiles = dbNames;
    co_await CatalogueSlots::OpenAll(db, dbFiles, [this](int id, std::string name) { return ConnectSlot(id, std::move(name)); });
}

Engine::Routine Database::ConnectToDatabase(int id) {
    if (std::optional<std::string> name = CatalogueSlots::NameOfSlot(dbFiles, id)) co_await ConnectSlot(id, std::move(*name));
}

Engine::Routine Database::ConnectSlot(int id, std::string fileName) {
    bool opened = false;
    std::string failure;
    co_await CatalogueSlots::Connect(CatalogueOpening::Style::Main, db, id, std::move(fileName), alwaysOverwriteDB, log, &opened,
                                     &failure);
    if (opened) initialized = true;
    openingError = failure;
}

void Database::DisconnectFromDatabase() {
    CatalogueSlots::CloseAll(db, log);
    initialized = false;
}

void Database::OnDestroy() {
    if (instance != this) return;
    DisconnectFromDatabase();
    instance = nullptr;
}

}  // namespace Quorvel::Database
