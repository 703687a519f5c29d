#include "platform/database/SqliteStatement.h"

#include <charconv>
#include <utility>

#include "platform/compat/Charconv.h"
#include "platform/core/Log.h"
#include "platform/core/StorageSync.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/SqliteConnectionState.h"

namespace Engine {

SqliteStatement::SqliteStatement(std::shared_ptr<detail::SqliteConnectionState> owner, std::uint64_t generation,
                                 sqlite3_stmt* statement, std::string sql, std::vector<std::string> columnNames,
                                 std::string ignoredTail)
    : owner_(std::move(owner)),
      generation_(generation),
      statement_(statement),
      sql_(std::move(sql)),
      columnNames_(std::move(columnNames)),
      ignoredTail_(std::move(ignoredTail)) {}

SqliteStatement::~SqliteStatement() { Release(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : owner_(std::move(other.owner_)),
      generation_(other.generation_),
      statement_(std::exchange(other.statement_, nullptr)),
      sql_(std::move(other.sql_)),
      columnNames_(std::move(other.columnNames_)),
      ignoredTail_(std::move(other.ignoredTail_)),
      onRow_(std::exchange(other.onRow_, false)),
      finished_(std::exchange(other.finished_, false)),
      failed_(std::exchange(other.failed_, false)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        Release();
        owner_ = std::move(other.owner_);
        generation_ = other.generation_;
        statement_ = std::exchange(other.statement_, nullptr);
        sql_ = std::move(other.sql_);
        columnNames_ = std::move(other.columnNames_);
        ignoredTail_ = std::move(other.ignoredTail_);
        onRow_ = std::exchange(other.onRow_, false);
        finished_ = std::exchange(other.finished_, false);
        failed_ = std::exchange(other.failed_, false);
    }
    return *this;
}

void SqliteStatement::Bind(int parameter, std::string_view text) {
    if (!statement_) throw DatabaseError("Bind on a released statement");
    const int result = sqlite3_bind_text(statement_, parameter, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (result != SQLITE_OK) throw DatabaseError("Cannot bind parameter " + std::to_string(parameter) + " of: " + sql_);
}

void SqliteStatement::Bind(int parameter, std::int64_t value) {
    if (!statement_) throw DatabaseError("Bind on a released statement");
    const int result = sqlite3_bind_int64(statement_, parameter, static_cast<sqlite3_int64>(value));
    if (result != SQLITE_OK) throw DatabaseError("Cannot bind parameter " + std::to_string(parameter) + " of: " + sql_);
}

bool SqliteStatement::Step() {
    onRow_ = false;
    if (!statement_ || finished_) return false;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        onRow_ = true;
        return true;
    }
    finished_ = true;
    sqlite3* db = sqlite3_db_handle(statement_);
    if (result != SQLITE_DONE) {
        failed_ = true;
        Log::Error("SQLite step failed: " + std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(result)) + " in: " + sql_);
    } else if (db && !sqlite3_stmt_readonly(statement_) && sqlite3_get_autocommit(db)) {
        // A change is committed to the file: where files must be copied to be kept (the browser),
        // this one is.
        const char* file = sqlite3_db_filename(db, "main");
        if (file && *file) StorageSync::FileWritten(file);
    }
    return false;
}

int SqliteStatement::ColumnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columnNames_.size(); ++i)
        if (columnNames_[i] == name) return static_cast<int>(i);
    return -1;
}

bool SqliteStatement::HasCell(int column) const {
    return statement_ && onRow_ && column >= 0 && column < static_cast<int>(columnNames_.size());
}

StorageKind SqliteStatement::GetStorageKind(int column) const {
    if (!HasCell(column)) return StorageKind::Null;
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER: return StorageKind::Integer;
        case SQLITE_FLOAT: return StorageKind::Real;
        case SQLITE_TEXT: return StorageKind::Text;
        case SQLITE_BLOB: return StorageKind::Blob;
        default: return StorageKind::Null;
    }
}

std::optional<std::string> SqliteStatement::GetText(int column) const {
    switch (GetStorageKind(column)) {
        case StorageKind::Text: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            const int size = sqlite3_column_bytes(statement_, column);
            return std::string(text ? text : "", static_cast<std::size_t>(size));
        }
        case StorageKind::Integer: return std::to_string(sqlite3_column_int64(statement_, column));
        case StorageKind::Real: {
            char buffer[64];
            const auto written = Engine::Compat::ToChars(buffer, buffer + sizeof buffer, sqlite3_column_double(statement_, column));
            return std::string(buffer, written.ptr);
        }
        case StorageKind::Blob:
        case StorageKind::Null: break;
    }
    return std::nullopt;
}

std::int32_t SqliteStatement::GetInt(int column) const {
    if (!HasCell(column)) return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sqlite3_column_int64(statement_, column)));
}

void SqliteStatement::Release() {
    if (!statement_) return;
    sqlite3_stmt* statement = std::exchange(statement_, nullptr);
    onRow_ = false;
    finished_ = false;
    failed_ = false;
    if (owner_ && owner_->db && owner_->generation == generation_ && owner_->cacheEnabled) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        owner_->GiveBack({std::move(sql_), statement, std::move(columnNames_), std::move(ignoredTail_)});
    } else {
        sqlite3_finalize(statement);
    }
    owner_.reset();
}

}  // namespace Engine
