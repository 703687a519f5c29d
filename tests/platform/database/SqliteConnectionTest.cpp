#include "platform/database/SqliteConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/database/DatabaseError.h"
#include "support/TestSupport.h"
#include "SqliteFile.h"

using Engine::DatabaseError;
using Engine::SqliteConnection;
using Engine::StorageKind;

namespace {

class SqliteConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        file = dir / "test.db";
        DatabaseTests::RunScript(file,
                                 "CREATE TABLE t (key TEXT, name TEXT, amount INTEGER);"
                                 "INSERT INTO t VALUES ('a', 'l''arc', 1), ('b', 'Porte d''entrée', 2), ('c', NULL, 3);");
        connection.Open(file.string());
    }

    TestSupport::TempDir dir;
    std::filesystem::path file;
    SqliteConnection connection;
};

TEST_F(SqliteConnectionTest, OpensReadOnlySoWritesFailAndChangeNothing) {
    Engine::Log::Capture capture;
    auto insert = connection.Prepare("INSERT INTO t VALUES ('d', 'x', 4)");
    EXPECT_FALSE(insert.Step());
    insert.Release();
    EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Error, "readonly"), 1);
    EXPECT_EQ(DatabaseTests::CountRows(file, "t"), 3);
}

TEST_F(SqliteConnectionTest, OpeningFailuresRaiseAndLeaveTheConnectionClosed) {
    TestSupport::WriteTextFile(dir / "garbage.db", std::string(4096, 'x'));
    TestSupport::WriteTextFile(dir / "empty.db", "");
    DatabaseTests::RunScript(dir / "notables.db", "PRAGMA user_version=7");  // a database, but no table in it
    ASSERT_GT(std::filesystem::file_size(dir / "notables.db"), 0u);
    const struct {
        const char* name;
        bool createdAfterwards;
    } cases[] = {{"missing.db", false}, {"garbage.db", true},  {"folder/missing.db", false},
                 {"empty.db", true},    {"notables.db", true}};
    for (const auto& c : cases) {
        SqliteConnection other;
        EXPECT_THROW(other.Open((dir / c.name).string()), DatabaseError) << c.name;
        EXPECT_FALSE(other.IsOpen()) << c.name;
        EXPECT_EQ(std::filesystem::exists(dir / c.name), c.createdAfterwards) << c.name;
    }
}

TEST_F(SqliteConnectionTest, PrepareRaisesForBadTextAndOnAClosedConnection) {
    EXPECT_THROW(connection.Prepare("SELEC * FROM t"), DatabaseError);
    EXPECT_THROW(connection.Prepare("SELECT * FROM missing_table"), DatabaseError);
    EXPECT_THROW(connection.Prepare(""), DatabaseError);
    connection.Close();
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_THROW(connection.Prepare("SELECT * FROM t"), DatabaseError);
}

TEST_F(SqliteConnectionTest, ReadsRowsInOrderAndStopsAfterTheLast) {
    auto statement = connection.Prepare("SELECT key, amount FROM t ORDER BY key");
    std::string keys;
    int total = 0;
    while (statement.Step()) {
        keys += *statement.GetText("key");
        total += statement.GetInt("amount");
    }
    EXPECT_EQ(keys, "abc");
    EXPECT_EQ(total, 6);
    EXPECT_FALSE(statement.Step());
}

TEST_F(SqliteConnectionTest, CellsByStorageKind) {
    auto statement = connection.Prepare(
        "SELECT 42 AS i, 2.5 AS r, 0.1 AS r2, 1e20 AS r3, 'txt' AS t, x'00ff' AS b, NULL AS n, '' AS e, "
        "4294967301 AS big, -7 AS neg");
    ASSERT_TRUE(statement.Step());
    const struct {
        const char* column;
        StorageKind kind;
        std::optional<std::string> text;
    } cases[] = {
        {"i", StorageKind::Integer, "42"},  {"r", StorageKind::Real, "2.5"},   {"r2", StorageKind::Real, "0.1"},
        {"r3", StorageKind::Real, "1e+20"}, {"t", StorageKind::Text, "txt"},   {"b", StorageKind::Blob, std::nullopt},
        {"n", StorageKind::Null, std::nullopt}, {"e", StorageKind::Text, ""}, {"unknown", StorageKind::Null, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statement.GetStorageKind(c.column), c.kind) << c.column;
        EXPECT_EQ(static_cast<int>(statement.GetStorageKind(c.column)), static_cast<int>(c.kind)) << c.column;
        EXPECT_EQ(statement.IsNull(c.column), c.kind == StorageKind::Null) << c.column;
        EXPECT_EQ(statement.GetText(c.column), c.text) << c.column;
    }
    EXPECT_EQ(statement.GetInt("i"), 42);
    EXPECT_EQ(statement.GetInt("big"), 5);  // the low 32 bits
    EXPECT_EQ(statement.GetInt("neg"), -7);
    EXPECT_EQ(statement.GetInt("n"), 0);
}

TEST_F(SqliteConnectionTest, StepErrorPartWayIsLoggedAndEndsTheRows) {
    Engine::Log::Capture capture;
    // abs() of the smallest integer overflows: only on the third row (rowid order needs no sorting
    // pass, so the rows before it come out first).
    auto statement = connection.Prepare(
        "SELECT key, abs(CASE WHEN amount=3 THEN -9223372036854775807 - 1 ELSE amount END) AS v FROM t ORDER BY rowid");
    ASSERT_TRUE(statement.Step());
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(statement.GetText("key"), "b");
    EXPECT_FALSE(statement.Failed());
    EXPECT_FALSE(statement.Step());
    EXPECT_TRUE(statement.Failed());
    EXPECT_FALSE(statement.Step());  // stays ended
    EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Error, "SQLite step failed: integer overflow"), 1);
    statement.Release();
    EXPECT_FALSE(statement.Failed());

    // The same text from the cache starts afresh.
    auto again = connection.Prepare(
        "SELECT key, abs(CASE WHEN amount=3 THEN -9223372036854775807 - 1 ELSE amount END) AS v FROM t ORDER BY rowid");
    EXPECT_FALSE(again.Failed());
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.GetText("key"), "a");

    auto done = connection.Prepare("SELECT key FROM t");
    while (done.Step()) {
    }
    EXPECT_FALSE(done.Failed());  // the end of the rows is no failure
}

TEST_F(SqliteConnectionTest, OnlyTheFirstStatementRunsAndAnyFurtherTextIsNamed) {
    const std::string first = "SELECT key FROM t WHERE amount = 2";
    const std::string longTail = "SELECT key FROM t WHERE name = '" + std::string(100, 'z') + "'";
    const struct {
        std::string tail;
        std::string named;  // the text the warning names; "" for no warning
    } cases[] = {
        {"", ""},
        {";", ""},
        {" ; ;\n\t", ""},
        {"; -- a note\n", ""},
        {" /* a note */ ;", ""},
        {"; junk", "junk"},
        {";\n-- a note\nSELECT * FROM missing_table", "SELECT * FROM missing_table"},
        {"; DELETE FROM t", "DELETE FROM t"},
        {"; " + longTail, longTail.substr(0, 77) + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        Engine::Log::Capture capture;
        const std::string sql = first + c.tail;
        for (int round = 0; round < 2; ++round) {  // compiled, then taken from the cache
            auto statement = connection.Prepare(sql);
            std::string keys;
            while (statement.Step()) keys += *statement.GetText(0);
            EXPECT_EQ(keys, "b");
            EXPECT_FALSE(statement.Failed());
        }
        if (c.named.empty()) {
            EXPECT_TRUE(capture.Lines().empty());
        } else {
            const std::string warning = "Only the first SQL statement is run; ignored: \"" + c.named + "\"";
            EXPECT_EQ(capture.Count(Engine::Log::Level::Warning, warning), 2);
            EXPECT_EQ(capture.Lines().size(), 2u);
        }
    }
    EXPECT_EQ(DatabaseTests::CountRows(file, "t"), 3);  // the DELETE never ran
}

TEST_F(SqliteConnectionTest, ColumnNamesKeepOrderAndRepeats) {
    auto statement = connection.Prepare("SELECT name, key, amount AS name FROM t WHERE key = 'a'");
    EXPECT_EQ(statement.ColumnNames(), (std::vector<std::string>{"name", "key", "name"}));
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(statement.ColumnIndex("name"), 0);
    EXPECT_EQ(statement.GetText("name"), "l'arc");
    EXPECT_EQ(statement.GetText(2), "1");
    EXPECT_EQ(statement.ColumnIndex("missing"), -1);
}

TEST_F(SqliteConnectionTest, BoundTextWithApostrophesIsAValueNotSql) {
    const struct {
        const char* value;
        const char* key;
    } cases[] = {{"l'arc", "a"}, {"Porte d'entrée", "b"}, {"x') OR ('1'='1", nullptr}};
    for (const auto& c : cases) {
        auto statement = connection.Prepare("SELECT key FROM t WHERE (name=?)");
        statement.Bind(1, std::string_view(c.value));
        std::string keys;
        while (statement.Step()) keys += *statement.GetText(0);
        EXPECT_EQ(keys, c.key ? c.key : "") << c.value;
    }
}

TEST_F(SqliteConnectionTest, BindingAMissingParameterRaises) {
    auto statement = connection.Prepare("SELECT key FROM t WHERE (name=?)");
    EXPECT_THROW(statement.Bind(2, std::string_view("a")), DatabaseError);
    EXPECT_THROW(statement.Bind(0, std::int64_t{1}), DatabaseError);
}

TEST_F(SqliteConnectionTest, CachedStatementComesBackResetAndUnbound) {
    const std::string sql = "SELECT key FROM t WHERE (name=?)";
    {
        auto statement = connection.Prepare(sql);
        statement.Bind(1, std::string_view("l'arc"));
        ASSERT_TRUE(statement.Step());
        EXPECT_EQ(connection.CachedStatementCount(), 0u);
    }
    EXPECT_EQ(connection.CachedStatementCount(), 1u);
    auto again = connection.Prepare(sql);
    EXPECT_EQ(connection.CachedStatementCount(), 0u);
    EXPECT_EQ(again.Sql(), sql);
    EXPECT_EQ(again.ColumnNames(), std::vector<std::string>{"key"});
    EXPECT_FALSE(again.Step());  // no binding left over: name=NULL matches nothing
    again.Release();
    auto third = connection.Prepare(sql);
    third.Bind(1, std::string_view("Porte d'entrée"));
    ASSERT_TRUE(third.Step());
    EXPECT_EQ(third.GetText(0), "b");
}

TEST_F(SqliteConnectionTest, AHalfReadStatementRestartsFromTheFirstRow) {
    const std::string sql = "SELECT key FROM t ORDER BY key";
    {
        auto statement = connection.Prepare(sql);
        ASSERT_TRUE(statement.Step());
        ASSERT_TRUE(statement.Step());
    }
    auto again = connection.Prepare(sql);
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.GetText(0), "a");
}

TEST_F(SqliteConnectionTest, TwoLiveStatementsOfOneTextAreIndependent) {
    const std::string sql = "SELECT key FROM t ORDER BY key";
    connection.Prepare(sql).Release();
    auto first = connection.Prepare(sql);
    auto second = connection.Prepare(sql);
    ASSERT_TRUE(first.Step());
    ASSERT_TRUE(first.Step());
    ASSERT_TRUE(second.Step());
    EXPECT_EQ(first.GetText(0), "b");
    EXPECT_EQ(second.GetText(0), "a");
    first.Release();
    second.Release();
    EXPECT_EQ(connection.CachedStatementCount(), 2u);
}

TEST_F(SqliteConnectionTest, CacheIsBoundedAndCanBeSwitchedOff) {
    for (std::size_t i = 0; i < SqliteConnection::maxCachedStatements + 6; ++i)
        connection.Prepare("SELECT key FROM t WHERE amount > " + std::to_string(i)).Release();
    EXPECT_EQ(connection.CachedStatementCount(), SqliteConnection::maxCachedStatements);
    // The most recent ones stay, the oldest went first.
    auto recent = connection.Prepare("SELECT key FROM t WHERE amount > 69");
    EXPECT_EQ(connection.CachedStatementCount(), SqliteConnection::maxCachedStatements - 1);
    recent.Release();

    connection.SetStatementCacheEnabled(false);
    EXPECT_EQ(connection.CachedStatementCount(), 0u);
    connection.Prepare("SELECT key FROM t").Release();
    EXPECT_EQ(connection.CachedStatementCount(), 0u);
}

TEST_F(SqliteConnectionTest, StatementsOutliveCloseAndAreNotCachedForTheNextFile) {
    auto statement = connection.Prepare("SELECT key FROM t");
    connection.Close();
    statement.Release();
    EXPECT_EQ(connection.CachedStatementCount(), 0u);

    connection.Open(file.string());
    auto early = connection.Prepare("SELECT key FROM t");
    connection.Open(file.string());  // opened again: statements of the first opening are stale
    early.Release();
    EXPECT_EQ(connection.CachedStatementCount(), 0u);
    auto fresh = connection.Prepare("SELECT key FROM t");
    EXPECT_TRUE(fresh.Step());
}

TEST_F(SqliteConnectionTest, MovedStatementIsReleasedOnce) {
    auto statement = connection.Prepare("SELECT key FROM t");
    Engine::SqliteStatement moved = std::move(statement);
    EXPECT_FALSE(statement.IsValid());
    EXPECT_FALSE(statement.Step());
    EXPECT_TRUE(moved.Step());
    moved.Release();
    moved.Release();
    EXPECT_EQ(connection.CachedStatementCount(), 1u);
}

}  // namespace

namespace {

TEST_F(SqliteConnectionTest, HoldsItsReadLockUntilClosed) {
    auto statement = connection.Prepare("SELECT key FROM t");
    ASSERT_TRUE(statement.Step());
    statement.Release();
    EXPECT_THROW(DatabaseTests::RunScript(file, "INSERT INTO t VALUES ('d', 'x', 4)"), std::runtime_error);
    connection.Close();
    DatabaseTests::RunScript(file, "INSERT INTO t VALUES ('d', 'x', 4)");
    EXPECT_EQ(DatabaseTests::CountRows(file, "t"), 4);
}

}  // namespace
