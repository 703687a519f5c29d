#pragma once
// Helpers of the content tests: generations into temporary folders, the files they made, and
// catalogue rows read through the app's own read-only connection.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/GeneratorReport.h"
#include "platform/database/SqliteConnection.h"
#include "support/TestSupport.h"

namespace ContentTests {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path SourceRoot();

struct Generation {
    TestSupport::TempDir dir;
    std::filesystem::path folder;   // dir / "assets"
    std::filesystem::path archive;  // dir / "assets.zip"
    std::string version;
    Quorvel::Content::GeneratorReport report;
};

// Runs the generator from `sources` into a new temporary folder.
std::unique_ptr<Generation> Generate(const std::filesystem::path& sources, const std::string& version,
                                     const std::filesystem::path& stamp = {});
// One generation of the project's sources, made the first time a test of the process asks.
const Generation& Shared();

// The project's catalogue built on its own into a temporary file, and the resource paths
// (without extension) of every picture the image descriptions make: what the catalogue tests
// check against, without painting the pictures.
struct DescribedContent {
    TestSupport::TempDir dir;
    std::filesystem::path catalogueFile;
    // Resource path -> width and height in pixels.
    std::map<std::string, std::pair<int, int>> pictures;
    // Resource path -> the painter kind that makes it.
    std::map<std::string, std::string> kinds;
    std::string error;
};
const DescribedContent& Described();
// Whether the project's descriptions make the picture Resources/<resourcePath>.png or .jpg.
bool IsDescribedPicture(const std::string& resourcePath);

// Every file below root by "/" separated relative path.
std::map<std::string, Bytes> ReadTree(const std::filesystem::path& root);
Bytes ReadBytes(const std::filesystem::path& file);
// Whether Resources/<path>.png or .jpg exists below the assets folder.
bool HasPicture(const std::filesystem::path& assets, const std::string& resourcePath);

// A result row: column names and cells in column order (null cells have no value).
struct Row {
    std::vector<std::pair<std::string, std::optional<std::string>>> cells;
    std::optional<std::string> Get(const std::string& column) const;
    std::string Text(const std::string& column) const { return Get(column).value_or(std::string()); }
};

class Catalogue {
public:
    explicit Catalogue(const std::filesystem::path& file);
    std::vector<Row> Query(const std::string& sql);
    // Column names of a table, in order.
    std::vector<std::string> Columns(const std::string& table);
    // Members of a group, or the value itself when it names no group.
    std::vector<std::string> Expand(const std::string& value);
    // Options of a product-line cell: cut at ", ", trimmed, groups expanded.
    std::vector<std::string> Options(const std::string& cell);

private:
    Engine::SqliteConnection connection_;
};

std::vector<std::string> Split(const std::string& text, char separator);
std::string Trim(const std::string& text);

}  // namespace ContentTests
