#include "ContentTestSupport.h"

#include <fstream>
#include <iterator>

#include "content/CatalogueBuilder.h"
#include "content/ContentGenerator.h"
#include "content/ImageDescriptionReader.h"

namespace ContentTests {

std::filesystem::path SourceRoot() { return std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets"; }

std::unique_ptr<Generation> Generate(const std::filesystem::path& sources, const std::string& version,
                                     const std::filesystem::path& stamp) {
    auto generation = std::make_unique<Generation>();
    generation->folder = generation->dir / "assets";
    generation->archive = generation->dir / "assets.zip";
    generation->version = version;
    Quorvel::Content::GeneratorSettings settings;
    settings.sourceRoot = sources;
    settings.outputRoot = generation->folder;
    settings.archivePath = generation->archive;
    settings.version = version;
    settings.stampPath = stamp;
    generation->report = Quorvel::Content::ContentGenerator(settings).Run();
    return generation;
}

const Generation& Shared() {
    static const std::unique_ptr<Generation> shared = Generate(SourceRoot(), "9.8.7");
    return *shared;
}

const DescribedContent& Described() {
    static const std::unique_ptr<DescribedContent> described = [] {
        using Quorvel::Content::ContentGenerator;
        auto content = std::make_unique<DescribedContent>();
        const auto catalogue = Quorvel::Content::CatalogueBuilder::Build(ContentGenerator::SchemaFile(SourceRoot()),
                                                                          ContentGenerator::CatalogueScripts(SourceRoot()));
        content->error = catalogue.error;
        content->catalogueFile = content->dir / "catalogue.db";
        std::ofstream(content->catalogueFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(catalogue.bytes.data()), static_cast<std::streamsize>(catalogue.bytes.size()));
        for (const auto& file : ContentGenerator::ImageDescriptions(SourceRoot())) {
            const auto read = Quorvel::Content::ImageDescriptionReader::ReadFile(file);
            if (!read.Succeeded()) content->error = read.error;
            for (const auto& desc : read.descriptions) {
                content->pictures[desc.path] = {desc.width, desc.height};
                content->kinds[desc.path] = desc.kind;
            }
        }
        return content;
    }();
    return *described;
}

bool IsDescribedPicture(const std::string& resourcePath) { return Described().pictures.count(resourcePath) > 0; }

Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, Bytes> ReadTree(const std::filesystem::path& root) {
    std::map<std::string, Bytes> files;
    if (!std::filesystem::is_directory(root)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.emplace(std::filesystem::relative(entry.path(), root).generic_string(), ReadBytes(entry.path()));
    }
    return files;
}

bool HasPicture(const std::filesystem::path& assets, const std::string& resourcePath) {
    if (resourcePath.empty()) return false;
    const std::filesystem::path base = assets / "Resources" / resourcePath;
    return std::filesystem::is_regular_file(base.string() + ".png") || std::filesystem::is_regular_file(base.string() + ".jpg");
}

std::optional<std::string> Row::Get(const std::string& column) const {
    for (const auto& [name, value] : cells) {
        if (name == column) return value;
    }
    return std::nullopt;
}

Catalogue::Catalogue(const std::filesystem::path& file) { connection_.Open(file.string()); }

std::vector<Row> Catalogue::Query(const std::string& sql) {
    std::vector<Row> rows;
    Engine::SqliteStatement statement = connection_.Prepare(sql);
    while (statement.Step()) {
        Row row;
        for (int column = 0; column < statement.ColumnCount(); ++column) {
            row.cells.emplace_back(statement.ColumnNames()[static_cast<std::size_t>(column)], statement.GetText(column));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> Catalogue::Columns(const std::string& table) {
    std::vector<std::string> columns;
    for (const Row& row : Query("PRAGMA table_info(" + table + ")")) columns.push_back(row.Text("name"));
    return columns;
}

std::vector<std::string> Catalogue::Expand(const std::string& value) {
    std::string quoted;
    for (const char c : value) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    std::vector<std::string> members;
    for (const Row& row : Query("SELECT ref FROM T_GROUPS WHERE grp is '" + quoted + "'")) members.push_back(row.Text("ref"));
    if (members.empty()) members.push_back(value);
    return members;
}

std::vector<std::string> Catalogue::Options(const std::string& cell) {
    std::vector<std::string> options;
    std::size_t start = 0;
    while (start <= cell.size()) {
        std::size_t end = cell.find(", ", start);
        if (end == std::string::npos) end = cell.size();
        const std::string piece = Trim(cell.substr(start, end - start));
        if (!piece.empty()) {
            for (const std::string& member : Expand(piece)) options.push_back(member);
        }
        start = end + 2;
    }
    return options;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace ContentTests
