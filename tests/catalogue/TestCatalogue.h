#pragma once
// Small catalogues for the tests: the checked-in schema plus a few rows, written with SQLite
// directly (the system itself only reads catalogues).
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class SqliteConnection;
}

namespace CatalogueTests {

std::string SchemaText();
// Creates `file` (and its folders) from the schema, then runs `rows` (INSERT statements).
void WriteCatalogue(const std::filesystem::path& file, const std::string& rows);
// Runs further statements on an existing file.
void RunSql(const std::filesystem::path& file, const std::string& sql);
std::shared_ptr<Engine::SqliteConnection> OpenCatalogue(const std::filesystem::path& file);

}  // namespace CatalogueTests
