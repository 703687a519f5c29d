#pragma once
// A read-only connection to an SQLite file.
//
// Open() opens the file read-only (it is never created or written) and checks that it reads as a
// database holding at least one table (a 0-byte file does not); any failure raises DatabaseError
// and leaves the connection unopened. Prepare() gives a statement or raises DatabaseError when
// the text cannot be prepared (also when the connection is not open). Only the first statement
// of the text is prepared: anything but spaces, semicolons and comments after it is not run, and
// is named in a warning. An open connection keeps a shared lock on the file until Close(): other
// readers are welcome, a writer would find the file busy.
//
// Statement cache: when a statement is released its compiled form goes back to the connection
// (reset, bindings cleared) and the next Prepare() of the same text takes it instead of compiling
// again, so a repeated lookup costs a reset and a step. At most maxCachedStatements idle ones are
// kept, the least recently used are finalised first. The cache can be switched off.
//
// Main thread only. Statements may outlive Close() or the connection: they are finalised when
// released, and SQLite closes the file once the last one is gone.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/database/SqliteStatement.h"

namespace Engine {

namespace detail {
struct SqliteConnectionState;
}

class SqliteConnection {
public:
    static constexpr std::size_t maxCachedStatements = 64;

    SqliteConnection();
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Closes a file already open first.
    void Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    // The file last opened ("" when never).
    const std::string& Path() const;

    SqliteStatement Prepare(std::string_view sql);

    void SetStatementCacheEnabled(bool enabled);
    bool IsStatementCacheEnabled() const;
    // Idle compiled statements held by the cache.
    std::size_t CachedStatementCount() const;

private:
    std::shared_ptr<detail::SqliteConnectionState> state_;
};

}  // namespace Engine
