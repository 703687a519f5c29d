// Catalogue lookups on a generated catalogue of 10 000 rows: key lookups (GetItem) and a
// 1000-row DatabaseQuery, each with the connection's statement cache on (1) and off (0).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/Database.h"
#include "catalogue/DatabaseQuery.h"
#include "catalogue/ShippedStamp.h"
#include "platform/core/Log.h"
#include "platform/database/SqliteConnection.h"
#include "platform/resources/Fetcher.h"

namespace {

constexpr int kRows = 10000;

std::string Key(int i) { return "[coloris]RAL" + std::to_string(i); }

// Written once per run into the temporary folder.
const std::string& CatalogueFile() {
    static const std::string file = [] {
        const auto path = std::filesystem::temp_directory_path() / ("quorvel-bench-catalogue-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create the bench catalogue");
        sqlite3_exec(db,
                     "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                     "CREATE TABLE T_TRAD (id TEXT, FR TEXT, Dispo TEXT, displayParam TEXT);"
                     "CREATE INDEX T_TRAD_id ON T_TRAD (id);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO T_TRAD VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string id = Key(i), fr = "Teinte l'" + std::to_string(i), dispo = std::to_string(i % 10);
            sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, fr.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, dispo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, "h=1;div=2", -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::atexit([] { std::filesystem::remove(CatalogueFile()); });
        return path.string();
    }();
    return file;
}

// Opens the catalogue as the main connection's slot 0.
void OpenMainConnection(bool cache) {
    Engine::Log::SetDefaultSinkEnabled(false);
    auto connection = std::make_shared<Engine::SqliteConnection>();
    connection->Open(CatalogueFile());
    connection->SetStatementCacheEnabled(cache);
    Quorvel::Database::Database::db.assign(1, connection);
}

void BM_GetItem(benchmark::State& state) {
    OpenMainConnection(state.range(0) != 0);
    std::vector<std::string> keys;
    for (int i = 0; i < kRows; i += 7) keys.push_back(Key(i));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quorvel::Database::Database::GetItem("T_TRAD", "id", keys[next], "FR"));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
    Quorvel::Database::Database::db.assign(1, nullptr);
}
BENCHMARK(BM_GetItem)->Arg(1)->Arg(0)->ArgName("cache");

// Rows per second through DatabaseQuery.GetItems, the path of every result list.
void BM_DatabaseQuery1000Rows(benchmark::State& state) {
    OpenMainConnection(state.range(0) != 0);
    Quorvel::Database::DatabaseQuery query;
    std::size_t delivered = 0;
    query.onContentChanged.AddListener([&delivered](auto& rows) { delivered = rows.size(); });
    const std::string statement = "SELECT * FROM T_TRAD WHERE Dispo='3'";
    query.GetItems(statement);
    if (delivered != kRows / 10) state.SkipWithError("unexpected row count");
    for (auto _ : state) {
        query.GetItems(statement);
        benchmark::DoNotOptimize(query.dbContent.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(delivered));
    Quorvel::Database::Database::db.assign(1, nullptr);
}
BENCHMARK(BM_DatabaseQuery1000Rows)->Arg(1)->Arg(0)->ArgName("cache");

// What every start pays to tell whether the shipped catalogue is the one its copy was made from:
// reading the shipped file and hashing it (the bench catalogue's size in bytes is reported).
void BM_ShippedCatalogueStamp(benchmark::State& state) {
    const std::string& file = CatalogueFile();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Engine::FetchResult shipped = Engine::Fetcher::FetchNow(file);
        bytes = shipped.bytes.size();
        benchmark::DoNotOptimize(Quorvel::Database::ShippedStamp::Of(shipped.bytes));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ShippedCatalogueStamp)->Unit(benchmark::kMillisecond);

}  // namespace

