#pragma once
// A small catalogue for the menu tests: the checked-in schema plus the rows of a test, written
// with SQLite directly (the system itself only reads catalogues), opened as the main connection.
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class SqliteConnection;
}

namespace MenuTests {

// Writes `file` from the schema and `rows`, opens it and makes it the main catalogue connection.
std::shared_ptr<Engine::SqliteConnection> OpenMenuCatalogue(const std::filesystem::path& file, const std::string& rows);

}  // namespace MenuTests
