#include "content/CatalogueBuilder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>

namespace Quorvel::Content {

namespace {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string ReadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BuildError(file.string() + ": cannot be read");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// Skips blanks and "--" comments, so that a statement's line is the line of its first word.
const char* SkipSpaceAndComments(const char* at, const char* end) {
    while (at < end) {
        if (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n') {
            ++at;
        } else if (at + 1 < end && at[0] == '-' && at[1] == '-') {
            while (at < end && *at != '\n') ++at;
        } else {
            break;
        }
    }
    return at;
}

void RunScript(sqlite3* db, const std::filesystem::path& file, const std::string& text) {
    const char* const begin = text.c_str();
    const char* const end = begin + text.size();
    const char* at = begin;
    while (at < end) {
        at = SkipSpaceAndComments(at, end);
        if (at >= end) break;
        const int line = 1 + static_cast<int>(std::count(begin, at, '\n'));
        sqlite3_stmt* raw = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(db, at, static_cast<int>(end - at), &raw, &next) != SQLITE_OK) {
            throw BuildError(file.string() + ":" + std::to_string(line) + ": " + sqlite3_errmsg(db));
        }
        StatementHandle statement(raw);
        if (next == at) break;
        at = next;
        if (!statement) continue;  // only a ";" or a comment
        int result = SQLITE_ROW;
        while (result == SQLITE_ROW) result = sqlite3_step(statement.get());
        if (result != SQLITE_DONE) {
            throw BuildError(file.string() + ":" + std::to_string(line) + ": " + sqlite3_errmsg(db));
        }
    }
}

void Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw BuildError(std::string(sql) + ": " + text);
    }
}

std::vector<std::string> TableNames(sqlite3* db) {
    std::vector<std::string> names;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &raw, nullptr) != SQLITE_OK) {
        throw BuildError(sqlite3_errmsg(db));
    }
    StatementHandle statement(raw);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    }
    return names;
}

std::size_t RowCount(sqlite3* db, const std::string& table) {
    const std::string sql = "SELECT count(*) FROM \"" + table + "\"";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) throw BuildError(sqlite3_errmsg(db));
    StatementHandle statement(raw);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) throw BuildError(sqlite3_errmsg(db));
    return static_cast<std::size_t>(sqlite3_column_int64(statement.get(), 0));
}

ContentFiles::Bytes Serialise(sqlite3* db) {
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(db, "main", &size, 0);
    if (!data) throw BuildError("the catalogue cannot be serialised");
    ContentFiles::Bytes bytes(data, data + size);
    sqlite3_free(data);
    return bytes;
}

}  // namespace

CatalogueBuilder::Outcome CatalogueBuilder::Build(const std::filesystem::path& schemaFile,
                                                  const std::vector<std::filesystem::path>& contentFiles) {
    Outcome outcome;
    try {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(raw);
            throw BuildError("an in-memory database cannot be opened");
        }
        DatabaseHandle db(raw);
        // A fixed page size and UTF-8 text, whatever the library's compiled-in defaults.
        Execute(db.get(), "PRAGMA page_size = 4096; PRAGMA encoding = 'UTF-8';");
        RunScript(db.get(), schemaFile, ReadScript(schemaFile));
        const std::vector<std::string> schemaTables = TableNames(db.get());
        Execute(db.get(), "BEGIN");
        for (const std::filesystem::path& file : contentFiles) RunScript(db.get(), file, ReadScript(file));
        Execute(db.get(), "COMMIT");
        const std::vector<std::string> tables = TableNames(db.get());
        for (const std::string& table : tables) {
            if (!std::binary_search(schemaTables.begin(), schemaTables.end(), table)) {
                throw BuildError("table " + table + " is created by a content script; tables belong in " + schemaFile.string());
            }
            outcome.rows += RowCount(db.get(), table);
        }
        outcome.tables = tables.size();
        Execute(db.get(), "VACUUM");
        outcome.bytes = Serialise(db.get());
    } catch (const BuildError& error) {
        outcome = Outcome{};
        outcome.error = error.what();
    }
    return outcome;
}

}  // namespace Quorvel::Content
