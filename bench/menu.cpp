// Preparing one configuration menu level: the content test of a path over 1 000 product lines
// whose option column names groups and single options, 200 options in all (dependency filter,
// group expansion per value, availability per option).
//   BM_PrepareMenuLevel/cache:1   the menu: compiled statements reused, each group read once per
//                                 level
//   BM_PrepareMenuLevel/cache:0   the menu with the statement cache off (a compile per lookup)
//   BM_PrepareMenuLevelNaive      the same level with one prepare-bind-step-finalize per lookup
//                                 and a lookup per value, as the rules read when taken literally
// The naive level's options are checked against the menu's. BM_ShowMenuLevel makes the picked
// level's rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/Database.h"
#include "menu/ActiveElements.h"
#include "menu/ConfigDatabaseResults.h"
#include "menu/MenuLookups.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/database/SqliteConnection.h"

namespace {

constexpr int kLines = 1000;
constexpr int kGroups = 20;
constexpr int kMembers = 10;  // kGroups x kMembers = 200 options

std::string Option(int i) { return "opt_" + std::to_string(i); }
std::string Group(int i) { return "GRP_" + std::to_string(i); }

void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error("bench catalogue: " + message);
    }
}

const std::string& CatalogueFile() {
    static const std::string file = [] {
        const auto path = std::filesystem::temp_directory_path() / ("quorvel-bench-menu-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create the bench catalogue");
        Exec(db,
             "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
             "CREATE TABLE T_GROUPS (grp TEXT, ref TEXT); CREATE INDEX T_GROUPS_grp ON T_GROUPS (grp);"
             "CREATE TABLE T_TRAD (id TEXT, FR TEXT, EN TEXT, Dispo TEXT, displayParam TEXT);"
             "CREATE INDEX T_TRAD_id ON T_TRAD (id);");
        for (int g = 0; g < kGroups; ++g)
            for (int m = 0; m < kMembers; ++m)
                Exec(db, "INSERT INTO T_GROUPS VALUES ('" + Group(g) + "', '" + Option(g * kMembers + m) + "');");
        for (int i = 0; i < kGroups * kMembers; ++i)
            Exec(db, "INSERT INTO T_TRAD (id, Dispo) VALUES ('[NIV1]" + Option(i) + "', '" + (i % 9 == 0 ? "1" : "2") + "');");
        Exec(db, "COMMIT;");
        sqlite3_close(db);
        std::atexit([] { std::filesystem::remove(CatalogueFile()); });
        return path.string();
    }();
    return file;
}

// 1 000 lines of one model; each lists two groups and two single options.
std::vector<Quorvel::DynamicParameters::StringParameters> ProductLines() {
    std::vector<Quorvel::DynamicParameters::StringParameters> lines;
    for (int i = 0; i < kLines; ++i) {
        Quorvel::DynamicParameters::StringParameters line;
        line.Register("type", "Portail");
        line.Register("modele", "P1");
        line.Register("coloris", Group(i % kGroups) + ", " + Group((i + 7) % kGroups) + ", " + Option((i * 13) % 200) + ", " +
                                     Option((i * 29 + 5) % 200));
        lines.push_back(std::move(line));
    }
    return lines;
}

// One lookup the naive way: prepare, bind, step through, finalize.
std::vector<std::string> NaiveLookup(sqlite3* db, const char* sql, const std::string& key) {
    std::vector<std::string> cells;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) throw std::runtime_error("naive prepare failed");
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW)
        if (const unsigned char* text = sqlite3_column_text(statement, 0)) cells.emplace_back(reinterpret_cast<const char*>(text));
    sqlite3_finalize(statement);
    return cells;
}

std::vector<std::string> NaiveGroups(sqlite3* db, const std::vector<std::string>& values) {
    std::vector<std::string> expanded;
    for (const std::string& value : values) {
        const auto members = NaiveLookup(db, "SELECT ref FROM T_GROUPS WHERE grp IS ?1", value);
        if (members.empty()) expanded.push_back(value);
        expanded.insert(expanded.end(), members.begin(), members.end());
    }
    return expanded;
}

// The level's options: lines offering the current model, their options expanded, the available
// ones in first-seen order.
std::vector<std::string> NaivePrepareLevel(sqlite3* db, const std::vector<std::vector<std::string>>& models,
                                           const std::vector<std::vector<std::string>>& colours) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < models.size(); ++i) {
        const auto offered = NaiveGroups(db, models[i]);
        if (std::find(offered.begin(), offered.end(), "P1") == offered.end()) continue;
        for (const std::string& option : NaiveGroups(db, colours[i]))
            if (std::find(result.begin(), result.end(), option) == result.end()) result.push_back(option);
    }
    std::erase_if(result, [db](const std::string& option) {
        const auto code = NaiveLookup(db, "SELECT Dispo FROM T_TRAD WHERE id IS ?1 LIMIT 1", "[NIV1]" + option);
        return code.empty() || code.front() != "2";
    });
    return result;
}

void BM_PrepareMenuLevelNaive(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(CatalogueFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the bench catalogue");
    std::vector<std::vector<std::string>> models, colours;
    for (const auto& line : ProductLines()) {
        models.push_back({line.GetByID("modele")});
        std::vector<std::string> pieces;
        const std::string text = line.GetByID("coloris");
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = text.find(", ", start);
            pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 2;
        }
        colours.push_back(pieces);
    }
    std::size_t count = 0;
    for (auto _ : state) {
        const auto options = NaivePrepareLevel(db, models, colours);
        count = options.size();
        benchmark::DoNotOptimize(options.data());
    }
    state.counters["options"] = static_cast<double>(count);
    sqlite3_close(db);
}
BENCHMARK(BM_PrepareMenuLevelNaive)->Unit(benchmark::kMillisecond);

void BM_PrepareMenuLevel(benchmark::State& state) {
    Engine::Log::SetDefaultSinkEnabled(false);
    Engine::Log::SetFilter(false, false);
    auto connection = std::make_shared<Engine::SqliteConnection>();
    connection->Open(CatalogueFile());
    connection->SetStatementCacheEnabled(state.range(0) != 0);
    Quorvel::Database::Database::db.assign(1, connection);

    Engine::Runtime runtime;
    Engine::SceneObject* object = Engine::CreateObject("Menu");
    auto* active = object->AddComponent<ActiveElements>();
    auto* menu = object->AddComponent<ConfigDatabaseResults>();
    menu->CancelCall("InitView");
    menu->SetDBResults(ProductLines());
    Quorvel::DynamicParameters::StringListParameters current;
    current.Register("modele", "P1", true);
    active->SetContent(current);

    std::size_t lines = 0;
    for (auto _ : state) {
        menu->defaultConfiguration.Clear();
        benchmark::DoNotOptimize(menu->hasContent("@GetFrom(SELECTION,coloris)", "modele", "NIV1"));
        lines = menu->dbFilteredOnDependency.size();
    }
    if (lines != kLines) state.SkipWithError("the dependency filter lost lines");
    // The options the menu offers for the level: the same as the naive preparation's.
    std::vector<std::string> offered;
    for (const auto& line : menu->dbFilteredOnDependency)
        for (const std::string& option : menu->CheckForGroups(*line.GetByID("coloris")))
            if (std::find(offered.begin(), offered.end(), option) == offered.end()) offered.push_back(option);
    menu->FilterOnAvailability("", offered, "NIV1");
    sqlite3* db = nullptr;
    sqlite3_open_v2(CatalogueFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::vector<std::string>> models, colours;
    for (const auto& line : menu->dbFilteredOnDependency) {
        models.push_back(*line.GetByID("modele"));
        colours.push_back(*line.GetByID("coloris"));
    }
    if (NaivePrepareLevel(db, models, colours) != offered) state.SkipWithError("the naive level offers other options");
    sqlite3_close(db);
    state.counters["options"] = static_cast<double>(offered.size());
    Quorvel::Database::Database::db.assign(1, nullptr);
    Engine::Log::SetFilter(true, true);
}
BENCHMARK(BM_PrepareMenuLevel)->Arg(1)->Arg(0)->ArgName("cache")->Unit(benchmark::kMillisecond);

// The level itself once picked: the path's command row made into one row per option of each
// fitting line (22 000 rows here), as the list receives them.
void BM_ShowMenuLevel(benchmark::State& state) {
    Engine::Log::SetDefaultSinkEnabled(false);
    Engine::Log::SetFilter(false, false);
    auto connection = std::make_shared<Engine::SqliteConnection>();
    connection->Open(CatalogueFile());
    Quorvel::Database::Database::db.assign(1, connection);
    Engine::Runtime runtime;
    Engine::SceneObject* object = Engine::CreateObject("Menu");
    auto* active = object->AddComponent<ActiveElements>();
    auto* menu = object->AddComponent<ConfigDatabaseResults>();
    menu->CancelCall("InitView");
    menu->SetDBResults(ProductLines());
    Quorvel::DynamicParameters::StringListParameters current;
    current.Register("modele", "P1", true);
    active->SetContent(current);
    Quorvel::DynamicParameters::StringParameters row;
    row.Register("id", "M1");
    row.Register("NIV0", "Couleurs");
    row.Register("NIV1", "CMD");
    row.Register("COMMAND", "@GetFrom(SELECTION,coloris)");
    row.Register("DEPENDENCY", "modele");
    menu->ResetLevel("Couleurs");
    std::size_t rows = 0;
    for (auto _ : state) {
        std::vector<Quorvel::DynamicParameters::StringParameters> content = {row};
        menu->displayedMenuLevel = 1;
        menu->SetUpdateFromDB(content);
        rows = menu->processedDbContent.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    Quorvel::Database::Database::db.assign(1, nullptr);
    Engine::Log::SetFilter(true, true);
}
BENCHMARK(BM_ShowMenuLevel)->Unit(benchmark::kMillisecond);

}  // namespace
