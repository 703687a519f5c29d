#include "platform/database/SqliteConnection.h"

#include <iterator>
#include <utility>

#include "platform/core/Log.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/SqliteConnectionState.h"

namespace Engine {

namespace {

// What follows the first statement of a text, from its first character that is not a space, a
// semicolon or part of a comment; empty when nothing else is there.
std::string_view MeaningfulTail(std::string_view tail) {
    std::size_t i = 0;
    while (i < tail.size()) {
        const char c = tail[i];
        if (c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (tail.substr(i, 2) == "--") {
            const std::size_t end = tail.find('\n', i);
            i = end == std::string_view::npos ? tail.size() : end + 1;
        } else if (tail.substr(i, 2) == "/*") {
            const std::size_t end = tail.find("*/", i + 2);
            i = end == std::string_view::npos ? tail.size() : end + 2;
        } else {
            return tail.substr(i);
        }
    }
    return {};
}

std::string Shortened(std::string_view text) {
    constexpr std::size_t limit = 80;
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit - 3)) + "...";
}

// Only the first statement of a text is run; a tail with more in it is most likely a mistake in
// the text, so it is named in a warning every time the text is prepared.
void WarnIgnoredTail(const std::string& ignoredTail) {
    if (!ignoredTail.empty())
        Log::Warning("Only the first SQL statement is run; ignored: \"" + Shortened(ignoredTail) + "\"");
}

}  // namespace

namespace detail {

bool SqliteConnectionState::TakeIdle(const std::string& sql, CachedStatement& out) {
    const auto found = index.find(sql);
    if (found == index.end()) return false;
    const auto entry = found->second;
    index.erase(found);
    out = std::move(*entry);
    idle.erase(entry);
    return true;
}

void SqliteConnectionState::GiveBack(CachedStatement entry) {
    idle.push_front(std::move(entry));
    index.emplace(idle.front().sql, idle.begin());
    while (idle.size() > capacity) {
        const auto oldest = std::prev(idle.end());
        const auto [first, last] = index.equal_range(oldest->sql);
        for (auto it = first; it != last; ++it) {
            if (it->second == oldest) {
                index.erase(it);
                break;
            }
        }
        sqlite3_finalize(oldest->statement);
        idle.erase(oldest);
    }
}

void SqliteConnectionState::FinalizeIdle() {
    for (CachedStatement& entry : idle) sqlite3_finalize(entry.statement);
    idle.clear();
    index.clear();
}

void SqliteConnectionState::CloseHandle() {
    FinalizeIdle();
    if (db) {
        // Statements still held elsewhere keep the file open until they are finalised.
        sqlite3_close_v2(db);
        db = nullptr;
    }
    ++generation;
}

}  // namespace detail

SqliteConnection::SqliteConnection() : state_(std::make_shared<detail::SqliteConnectionState>()) {
    state_->capacity = maxCachedStatements;
}

SqliteConnection::~SqliteConnection() { Close(); }

void SqliteConnection::Open(const std::string& path) {
    Close();
    state_->path = path;
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
        sqlite3_close_v2(db);
        throw DatabaseError("Cannot open " + path + ": " + message);
    }
    // SQLite reads the file lazily: reading the schema now turns a file that is not a database
    // (or a truncated one) into an opening error rather than a failure of the first lookup.
    // Nothing writes the file while it is open, so the shared lock of the first read is kept
    // until Close(): statements then skip the locking and journal checks of a fresh read.
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // SQLite takes a 0-byte file for an empty database; opened read-only, a file without any
    // table can never answer a lookup, so it is refused here as well.
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &check, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(check);
    if (result != SQLITE_ROW) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(check);
        sqlite3_close_v2(db);
        throw DatabaseError("Cannot open " + path + ": " + message);
    }
    const bool hasSchema = sqlite3_column_int64(check, 0) > 0;
    sqlite3_finalize(check);
    if (!hasSchema) {
        sqlite3_close_v2(db);
        throw DatabaseError("Cannot open " + path + ": the file holds no table (empty, or not a database)");
    }
    state_->db = db;
    ++state_->generation;
}

void SqliteConnection::Close() { state_->CloseHandle(); }

bool SqliteConnection::IsOpen() const { return state_->db != nullptr; }

const std::string& SqliteConnection::Path() const { return state_->path; }

SqliteStatement SqliteConnection::Prepare(std::string_view sql) {
    if (!state_->db) throw DatabaseError("The database is not open: cannot prepare " + std::string(sql));
    std::string text(sql);
    if (state_->cacheEnabled) {
        detail::CachedStatement cached;
        if (state_->TakeIdle(text, cached)) {
            WarnIgnoredTail(cached.ignoredTail);
            return SqliteStatement(state_, state_->generation, cached.statement, std::move(cached.sql),
                                   std::move(cached.columnNames), std::move(cached.ignoredTail));
        }
    }
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int result = sqlite3_prepare_v2(state_->db, text.data(), static_cast<int>(text.size()), &statement, &tail);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw DatabaseError(std::string(sqlite3_errmsg(state_->db)) + " in: " + text);
    }
    if (!statement) throw DatabaseError("No statement in: " + text);
    std::vector<std::string> names;
    const int count = sqlite3_column_count(statement);
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        names.emplace_back(name ? name : "");
    }
    const std::size_t used = tail ? static_cast<std::size_t>(tail - text.data()) : text.size();
    std::string ignoredTail(MeaningfulTail(std::string_view(text).substr(used)));
    WarnIgnoredTail(ignoredTail);
    return SqliteStatement(state_, state_->generation, statement, std::move(text), std::move(names), std::move(ignoredTail));
}

void SqliteConnection::SetStatementCacheEnabled(bool enabled) {
    state_->cacheEnabled = enabled;
    if (!enabled) state_->FinalizeIdle();
}

bool SqliteConnection::IsStatementCacheEnabled() const { return state_->cacheEnabled; }

std::size_t SqliteConnection::CachedStatementCount() const { return state_->idle.size(); }

}  // namespace Engine
