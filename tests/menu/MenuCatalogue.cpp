/*
 * Builds a fresh SQLite file from the schema asset plus the caller's rows through the C API, then
 * reopens it as an engine connection and registers that as the sole catalogue database.
 */
#include "MenuCatalogue.h"

#include <sqlite3.h>

#include <stdexcept>

#include "catalogue/Database.h"
#include "platform/database/SqliteConnection.h"
#include "support/TestSupport.h"

namespace MenuTests {

std::shared_ptr<Engine::SqliteConnection> OpenMenuCatalogue(const std::filesystem::path& file, const std::string& rows) {
    const std::string schema =
        TestSupport::ReadTextFile(std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets/catalogue/schema.sql");
    if (schema.empty()) throw std::runtime_error("assets/catalogue/schema.sql is missing");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here too.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* error = nullptr;
    const std::string sql = "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;\n" + schema + "\n" + rows;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before the free, so the throw below can come after both releases.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK) throw std::runtime_error("SQL failed: " + message);
    auto connection = std::make_shared<Engine::SqliteConnection>();
    connection->Open(file.string());
    // Replaces the whole list, so a second call leaves just the newest catalogue registered.
    Quorvel::Database::Database::db.assign(1, connection);
    return connection;
}

}  // namespace MenuTests
