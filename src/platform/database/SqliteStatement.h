#pragma once
// A prepared statement of a SqliteConnection, moved around by value, released when destroyed.
//
// Cells are read by column position or by column name; a name stands for the first result
// column that has it. An unknown name or a position out of range reads as a null cell. Bound
// parameters are numbered from 1.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/StorageKind.h"

struct sqlite3_stmt;

namespace Engine {

namespace detail {
struct SqliteConnectionState;
}

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsValid() const { return statement_ != nullptr; }
    const std::string& Sql() const { return sql_; }

    // Raise DatabaseError when the parameter does not exist.
    void Bind(int parameter, std::string_view text);
    void Bind(int parameter, std::int64_t value);

    // Moves to the next result row; false after the last row. A failing step is logged as an
    // error and ends the rows.
    bool Step();
    // True once a step has failed: the rows read before it are not the whole result.
    bool Failed() const { return failed_; }

    const std::vector<std::string>& ColumnNames() const { return columnNames_; }
    int ColumnCount() const { return static_cast<int>(columnNames_.size()); }
    // Position of the first column named `name`, or -1.
    int ColumnIndex(std::string_view name) const;

    bool IsNull(int column) const { return GetStorageKind(column) == StorageKind::Null; }
    bool IsNull(std::string_view name) const { return IsNull(ColumnIndex(name)); }
    StorageKind GetStorageKind(int column) const;
    StorageKind GetStorageKind(std::string_view name) const { return GetStorageKind(ColumnIndex(name)); }
    // The text of a text cell. An integer cell gives its decimal value, a real cell its shortest
    // decimal text that reads back as the same number ("2.5", "0.1", "1e+20"); nothing for a null
    // or blob cell.
    std::optional<std::string> GetText(int column) const;
    std::optional<std::string> GetText(std::string_view name) const { return GetText(ColumnIndex(name)); }
    // The value of an integer cell as a 32-bit signed integer (the low 32 bits); 0 for a null cell.
    std::int32_t GetInt(int column) const;
    std::int32_t GetInt(std::string_view name) const { return GetInt(ColumnIndex(name)); }

    // Finishes the statement (back to the connection's cache when it keeps one). Idempotent.
    void Release();

private:
    friend class SqliteConnection;
    SqliteStatement(std::shared_ptr<detail::SqliteConnectionState> owner, std::uint64_t generation, sqlite3_stmt* statement,
                    std::string sql, std::vector<std::string> columnNames, std::string ignoredTail);

    bool HasCell(int column) const;

    std::shared_ptr<detail::SqliteConnectionState> owner_;
    std::uint64_t generation_ = 0;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
    std::vector<std::string> columnNames_;
    // Text after the first statement that is not run (kept with the compiled form in the cache).
    std::string ignoredTail_;
    bool onRow_ = false;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace Engine
