// Running statements on the main connection: Query, DatabaseQuery, DatabaseCheck, and the
// composed statements run for real against a catalogue holding apostrophes.
#include "catalogue/DatabaseQuery.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalogue/Database.h"
#include "catalogue/DatabaseCheck.h"
#include "catalogue/DatabaseCommand.h"
#include "catalogue/DatabaseCommandFromCodedString.h"
#include "catalogue/DatabaseError.h"
#include "catalogue/DatabaseSubCommand.h"
#include "catalogue/NestedDatabaseCommand.h"
#include "catalogue/Query.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/database/SqliteConnection.h"
#include "support/TestSupport.h"
#include "TestCatalogue.h"

using namespace Quorvel::Database;
using Engine::Log::Level;
using Rows = std::vector<Quorvel::DynamicParameters::StringParameters>;

namespace {

const char* const kRows = R"(
INSERT INTO T_INDEX (id, type, gamme, nom, ref) VALUES
  ('P1', 'Portail', 'Alu', 'Portail alu', 'r1'), ('P2', 'Porte d''entrée', 'Bois', 'Porte', 'r2'),
  ('A1', 'l''arc', 'Alu', 'Arc', 'r3'), ('A2', 'l''arc', 'Bois', 'Arc bois', 'r4');
INSERT INTO T_GROUPS VALUES ('g''1', 'r3'), ('g''1', 'r2');
INSERT INTO T_TRAD (id, FR, Dispo) VALUES ('[coloris]RAL9016', 'Blanc', '1'), ('[coloris]l''arc', 'Arc', '0');
INSERT INTO T_UITEXTS VALUES (NULL, NULL), ('', NULL);
)";

class MainConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        CatalogueTests::WriteCatalogue(dir / "cat.db", kRows);
        Database::db[0] = CatalogueTests::OpenCatalogue(dir / "cat.db");
        Database::initialized = true;
        query = Engine::CreateObject("results")->AddComponent<DatabaseQuery>();
        query->onContentChanged.AddListener([this](Rows& rows) {
            lists.push_back(&rows);
            ids.push_back({});
            for (const auto& row : rows) ids.back() += row.GetByID("id") + ";";
        });
        query->onContentCountChanged.AddListener([this](const std::string& count) { counts.push_back(count); });
    }

    TestSupport::TempDir dir;
    Engine::Runtime runtime;
    Engine::Log::Capture capture;
    DatabaseQuery* query = nullptr;
    std::vector<const Rows*> lists;
    std::vector<std::string> ids;
    std::vector<std::string> counts;
};

TEST_F(MainConnectionTest, QueryRowsAndFirstResult) {
    Query first("SELECT nom, id FROM T_INDEX WHERE type='l''arc' ORDER BY id");
    EXPECT_TRUE(capture.Has(Level::Info, "Querying: SELECT nom, id FROM T_INDEX WHERE type='l''arc' ORDER BY id"));
    ASSERT_EQ(first.GetResults().size(), 2u);
    EXPECT_EQ(first.GetResult(), "Arc");
    EXPECT_TRUE(capture.Has(Level::Info, "2"));
    first.Process("SELECT nom FROM T_INDEX WHERE id='none'");
    EXPECT_EQ(first.GetResult(), "");
    EXPECT_TRUE(capture.Has(Level::Info, "0"));
    first.Process("SELECT id FROM T_INDEX WHERE id='P1'");
    EXPECT_THROW(first.Process("SELECT id FROM T_NOPE"), DatabaseError);
    EXPECT_EQ(first.statement, "SELECT id FROM T_NOPE");
    EXPECT_EQ(first.GetResult(), "P1");  // the rows of the last statement that ran
}

TEST_F(MainConnectionTest, GetItemsLogsRunsAndRaisesInOrder) {
    std::vector<std::string> order;
    query->onContentChanged.AddListener([&order](Rows&) { order.push_back("content"); });
    query->onContentCountChanged.AddListener([&order, this](const std::string&) {
        order.push_back(query->displayedContent == nullptr ? "count before display" : "count after display");
    });
    query->GetItems("SELECT * FROM T_INDEX WHERE gamme='Alu' ORDER BY id");
    EXPECT_TRUE(capture.Has(Level::Info, "DB - results - GetItems: SELECT * FROM T_INDEX WHERE gamme='Alu' ORDER BY id"));
    EXPECT_TRUE(capture.Has(Level::Info, "GetRawItems SELECT * FROM T_INDEX WHERE gamme='Alu' ORDER BY id"));
    EXPECT_EQ(ids, std::vector<std::string>{"A1;P1;"});
    EXPECT_EQ(counts, std::vector<std::string>{"2"});
    EXPECT_EQ(order, (std::vector<std::string>{"content", "count before display"}));
    EXPECT_EQ(query->displayedContent, &query->dbContent);
    EXPECT_EQ(query->lastQuery, "SELECT * FROM T_INDEX WHERE gamme='Alu' ORDER BY id");
}

TEST_F(MainConnectionTest, EveryRunRefillsTheSameList) {
    query->GetRawItems("SELECT id FROM T_INDEX WHERE id='P1'");
    query->GetRawItems("SELECT id FROM T_INDEX WHERE id='P1'");
    query->GetRawItems("SELECT id FROM T_INDEX WHERE id LIKE 'A%' ORDER BY id");
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0], &query->dbContent);
    EXPECT_EQ(lists[1], lists[0]);
    EXPECT_EQ(lists[2], lists[0]);
    EXPECT_EQ(ids, (std::vector<std::string>{"P1;", "P1;", "A1;A2;"}));
}

TEST_F(MainConnectionTest, RowsOfNullAndEmptyCellsCountZero) {
    query->GetRawItems("SELECT * FROM T_UITEXTS");
    EXPECT_TRUE(query->dbContent.empty());
    EXPECT_EQ(counts, std::vector<std::string>{"0"});
}

TEST_F(MainConnectionTest, StatementThatCannotBePreparedRaisesAndChangesNothing) {
    query->GetItems("SELECT * FROM T_INDEX WHERE id='P1'");
    EXPECT_THROW(query->GetItems("SELECT * FROM T_INDEX WHERE (type LIKE 'l'arc')"), DatabaseError);
    EXPECT_THROW(query->GetItems("SELECT * FROM T_MISSING"), DatabaseError);
    EXPECT_EQ(counts.size(), 1u);
    ASSERT_EQ(query->dbContent.size(), 1u);
    EXPECT_EQ(query->lastQuery, "SELECT * FROM T_INDEX WHERE id='P1'");
    Database::db[0].reset();
    EXPECT_THROW(query->GetItems("SELECT * FROM T_INDEX"), DatabaseError);
    EXPECT_EQ(query->dbContent.size(), 1u);
}

TEST_F(MainConnectionTest, StepErrorPartWayGivesEmptyResults) {
    // abs() of the smallest integer overflows on the row of A1, the third in rowid order.
    const std::string failing =
        "SELECT id, abs(CASE WHEN id='A1' THEN -9223372036854775807 - 1 ELSE 0 END) AS w FROM T_INDEX ORDER BY rowid";
    query->GetRawItems("SELECT id FROM T_INDEX");
    ASSERT_EQ(query->dbContent.size(), 4u);
    capture.Clear();
    query->GetRawItems(failing);
    EXPECT_TRUE(query->dbContent.empty());
    EXPECT_EQ(counts, (std::vector<std::string>{"4", "0"}));
    EXPECT_EQ(ids.back(), "");
    EXPECT_EQ(query->lastQuery, failing);
    EXPECT_EQ(capture.CountContaining(Level::Error, "SQLite step failed: integer overflow in: " + failing), 1);

    Query plain("SELECT id FROM T_INDEX");
    ASSERT_EQ(plain.GetResults().size(), 4u);
    plain.Process(failing);
    EXPECT_TRUE(plain.GetResults().empty());
    EXPECT_EQ(plain.GetResult(), "");
    EXPECT_EQ(capture.CountContaining(Level::Error, "SQLite step failed"), 2);
}

TEST_F(MainConnectionTest, SendLastQueryHandsTheTextOn) {
    std::vector<std::string> sent;
    query->onRequestLastQuery.AddListener([&sent](const std::string& text) { sent.push_back(text); });
    query->SendLastQuery();
    query->GetItems("SELECT id FROM T_INDEX");
    query->SendLastQuery();
    EXPECT_EQ(sent, (std::vector<std::string>{"", "SELECT id FROM T_INDEX"}));
}

// The statement builders feeding DatabaseQuery.GetItems, with values holding apostrophes.
TEST_F(MainConnectionTest, ComposedStatementsKeepApostrophesInsideTheirValues) {
    auto* object = Engine::CreateObject("filters");
    auto* command = object->AddComponent<DatabaseCommand>();
    command->rCC.defaultColumns = "*";
    command->rCC.defaultTable = "T_INDEX";
    command->rCC.defaultOrderStatement = "id";
    command->onCommandChanged.AddPersistentListener(query, &DatabaseQuery::GetItems);
    auto* filter = object->AddComponent<DatabaseSubCommand>();
    filter->commandElementID = "type";
    filter->rsCC = {"type", "LIKE", "", "%", "OR"};
    filter->onSubCommandChanged.AddPersistentListener(command, &DatabaseCommand::SetCommandComponent);
    ids.clear();

    filter->GenerateSubCommand(std::vector<std::string>{"l'arc", "Porte d'entr"});
    EXPECT_EQ(query->lastQuery, "SELECT * FROM T_INDEX WHERE ((type LIKE 'l''arc%') OR (type LIKE 'Porte d''entr%')) ORDER BY id");
    EXPECT_EQ(ids.back(), "A1;A2;P2;");
    filter->GenerateSubCommand(std::string("x') OR ('1'='1"));
    EXPECT_EQ(ids.back(), "");

    auto* coded = object->AddComponent<DatabaseCommandFromCodedString>();
    coded->separators = {'|'};
    coded->componentHeaders = {"type", "gamme"};
    coded->onCommandGenerated.AddPersistentListener(query, &DatabaseQuery::GetItems);
    coded->GenerateCommand("l'arc|Bois");
    EXPECT_EQ(query->lastQuery, "SELECT * FROM T_INDEX WHERE ( type LIKE 'l''arc' ) AND ( gamme LIKE 'Bois' )");
    EXPECT_EQ(ids.back(), "A2;");

    auto* nested = object->AddComponent<NestedDatabaseCommand>();
    nested->onCommandChanged.AddPersistentListener(query, &DatabaseQuery::GetItems);
    nested->SetMainCommand("SELECT * FROM T_INDEX ORDER BY id");
    nested->SetNestedCommand("SELECT DISTINCT ref FROM T_GROUPS WHERE grp is 'g''1'");
    EXPECT_EQ(query->lastQuery,
              "SELECT * FROM T_INDEX  WHERE ref IN (SELECT DISTINCT ref FROM T_GROUPS WHERE grp is 'g''1')ORDER BY id");
    EXPECT_EQ(ids.back(), "A1;P2;");
}

TEST_F(MainConnectionTest, ActivationRaisesTheStatementAndLogsWhatFailsDownstream) {
    auto* object = Engine::CreateObject("list");
    object->SetActive(false);
    auto* command = object->AddComponent<DatabaseCommand>();
    command->rCC.defaultColumns = "id";
    command->rCC.defaultTable = "T_NOPE";
    command->onCommandChanged.AddPersistentListener(query, &DatabaseQuery::GetItems);
    auto* nested = object->AddComponent<NestedDatabaseCommand>();
    nested->defaultMainCommand = "SELECT id FROM T_INDEX ORDER BY id";
    nested->defaultNestedCommand = "SELECT ref FROM T_GROUPS";
    nested->onCommandChanged.AddPersistentListener(query, &DatabaseQuery::GetItems);
    EXPECT_NO_THROW(object->SetActive(true));
    EXPECT_EQ(capture.CountContaining(Level::Error, "DatabaseCommand list: "), 1);
    EXPECT_EQ(query->lastQuery, "SELECT id FROM T_INDEX  WHERE ref IN (SELECT ref FROM T_GROUPS)ORDER BY id");
    EXPECT_EQ(ids.back(), "A1;P2;");
}

class DatabaseCheckTest : public MainConnectionTest {
protected:
    DatabaseCheck* AddCheck(const std::string& command, std::vector<std::string> refValues, std::vector<int>& raised) {
        auto* check = Engine::CreateObject("check")->AddComponent<DatabaseCheck>();
        check->command = command;
        for (std::size_t i = 0; i < refValues.size(); ++i) {
            DatabaseCheck::Condition condition;
            condition.refValue = refValues[i];
            condition.onResult.AddPersistentListener([&raised, i] { raised.push_back(static_cast<int>(i)); });
            check->conditionalEvents.push_back(std::move(condition));
        }
        return check;
    }
};

TEST_F(DatabaseCheckTest, RaisesTheFirstConditionEqualToTheResult) {
    const struct {
        const char* command;
        std::vector<std::string> refValues;
        std::vector<int> raised;
    } cases[] = {
        {"SELECT Dispo FROM T_TRAD WHERE id is '[coloris]RAL9016'", {"0", "1"}, {1}},
        {"SELECT Dispo FROM T_TRAD WHERE id is '[coloris]l''arc'", {"0", "1"}, {0}},
        {"SELECT 1", {"0", "1", "1"}, {1}},
        {"SELECT Dispo FROM T_TRAD WHERE id is 'none'", {"1", "", "0"}, {1}},
        {"SELECT Dispo FROM T_TRAD WHERE id is 'none'", {"0", "1"}, {}},
        {"SELECT 2", {" 2", "02"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> raised;
        AddCheck(c.command, c.refValues, raised)->Run();
        EXPECT_EQ(raised, c.raised) << c.command;
    }
}

TEST_F(DatabaseCheckTest, RunOnStartWaitsForTheCatalogueAndLogsFailures) {
    Database::initialized = false;
    std::vector<int> raised;
    AddCheck("SELECT 1", {"1"}, raised)->runOnStart = true;
    AddCheck("SELECT * FROM T_NOPE", {""}, raised)->runOnStart = true;
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_TRUE(raised.empty());
    Database::initialized = true;
    runtime.Step(0.02f);
    EXPECT_EQ(raised, std::vector<int>{0});
    EXPECT_EQ(capture.CountContaining(Level::Error, "DatabaseCheck check: "), 1);
}

TEST_F(DatabaseCheckTest, WithoutRunOnStartNothingRuns) {
    std::vector<int> raised;
    AddCheck("SELECT 1", {"1"}, raised);
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_TRUE(raised.empty());
}

}  // namespace
