#pragma once
// Internal to the connection and its statements: the open handle and the idle statement cache.
#include <sqlite3.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::detail {

struct CachedStatement {
    std::string sql;
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> columnNames;
    std::string ignoredTail;
};

struct SqliteConnectionState {
    sqlite3* db = nullptr;
    std::string path;
    // Changes at every open and close, so a statement of an earlier file is never cached again.
    std::uint64_t generation = 0;
    bool cacheEnabled = true;
    std::size_t capacity = 64;
    // Most recently released first.
    std::list<CachedStatement> idle;
    std::unordered_multimap<std::string, std::list<CachedStatement>::iterator> index;

    ~SqliteConnectionState() { CloseHandle(); }

    // Takes an idle statement of that text out of the cache; false when there is none.
    bool TakeIdle(const std::string& sql, CachedStatement& out);
    // Puts a released statement (already reset) into the cache, finalising the oldest beyond capacity.
    void GiveBack(CachedStatement entry);
    void FinalizeIdle();
    void CloseHandle();
};

}  // namespace Engine::detail
