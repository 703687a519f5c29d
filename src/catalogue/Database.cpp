#include "catalogue/Database.h"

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

void Database::Start() {
    instance = this;
    StartRoutine(OpenCatalogue());
}

Engine::Routine Database::OpenCatalogue() {
    dbFiles = dbNames;
    co_await CatalogueSlots::OpenAll(db, dbFiles, [this](int id, std::string name) { return ConnectSlot(id, std::move(name)); });
}

Engine::Routine Database::ConnectToDatabase(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= dbFiles.size()) {
        Engine::Log::Warning("ConnectToDatabase: no catalogue slot " + std::to_string(id));
        co_return;
    }
    co_await ConnectSlot(id, dbFiles[static_cast<std::size_t>(id)]);
}

Engine::Routine Database::ConnectSlot(int id, std::string fileName) {
    if (id < 0 || static_cast<std::size_t>(id) >= db.size()) {
        Engine::Log::Warning("ConnectToDatabase: no catalogue slot " + std::to_string(id));
        co_return;
    }
    bool opened = false;
    co_await CatalogueSlots::Connect(CatalogueOpening::Style::Main, db[static_cast<std::size_t>(id)], std::move(fileName),
                                     alwaysOverwriteDB, log, &opened);
    if (opened) initialized = true;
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
