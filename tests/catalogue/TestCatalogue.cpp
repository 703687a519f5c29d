#include "TestCatalogue.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/database/SqliteConnection.h"
#include "support/TestSupport.h"

namespace CatalogueTests {

std::string SchemaText() {
    const std::string text = TestSupport::ReadTextFile(std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets/catalogue/schema.sql");
    if (text.empty()) throw std::runtime_error("assets/catalogue/schema.sql is missing");
    return text;
}

void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK) throw std::runtime_error("SQL failed: " + message + " in: " + sql);
}

void WriteCatalogue(const std::filesystem::path& file, const std::string& rows) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    // No journal and no syncing: these files are rebuilt by every test.
    RunSql(file, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;\n" + SchemaText() + "\n" + rows);
}

std::shared_ptr<Engine::SqliteConnection> OpenCatalogue(const std::filesystem::path& file) {
    auto connection = std::make_shared<Engine::SqliteConnection>();
    connection->Open(file.string());
    return connection;
}

}  // namespace CatalogueTests
