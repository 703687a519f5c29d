// The statements composed from pieces, text for text, and what each component raises.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "catalogue/CommandComponentElementProxy.h"
#include "catalogue/DatabaseCommand.h"
#include "catalogue/DatabaseCommandFromCodedString.h"
#include "catalogue/DatabaseSubCommand.h"
#include "catalogue/NestedDatabaseCommand.h"
#include "platform/core/Log.h"

using namespace Quorvel::Database;

namespace {

using Piece = std::tuple<CommandElementType, std::string, std::string>;

// Collects what a StringEvent raises.
struct Texts {
    std::vector<std::string> received;
    void Listen(Quorvel::StandardEvents::StringEvent& event) {
        event.AddListener([this](const std::string& text) { received.push_back(text); });
    }
};

class DatabaseCommandTest : public testing::Test {
protected:
    void SetUp() override {
        command.rCC.defaultColumns = "*";
        command.rCC.defaultTable = "T_INDEX";
        command.rCC.defaultOrderStatement = "nom";
        texts.Listen(command.onCommandChanged);
    }
    DatabaseCommand command;
    Texts texts;
};

TEST_F(DatabaseCommandTest, DefaultsAndOnePieceComeAndGo) {
    EXPECT_EQ(command.GenerateCommand(), "SELECT * FROM T_INDEX ORDER BY nom");
    command.SetCommandComponent(CommandElementType::Where, "f1", "(type LIKE 'A')");
    command.SetCommandComponent(CommandElementType::Where, "f1", "");
    EXPECT_EQ(texts.received, (std::vector<std::string>{"SELECT * FROM T_INDEX WHERE ((type LIKE 'A')) ORDER BY nom",
                                                        "SELECT * FROM T_INDEX ORDER BY nom"}));
    EXPECT_TRUE(command.rCC.overrideCommandEntries.empty());
}

TEST_F(DatabaseCommandTest, PiecesKeepTheOrderTheirIdsWereFirstRecorded) {
    command.SetCommandComponent(CommandElementType::Where, "f1", "p1");
    command.SetCommandComponent(CommandElementType::Where, "f2", "p2");
    command.SetCommandComponent(CommandElementType::Where, "f1", "p1b");
    EXPECT_EQ(command.GenerateCommand(), "SELECT * FROM T_INDEX WHERE (p1b AND p2) ORDER BY nom");
}

TEST_F(DatabaseCommandTest, EveryClauseTakesItsPieces) {
    command.multiElementLink = "OR";
    command.SetCommandComponent(CommandElementType::Column, "c", "id, nom");
    command.SetCommandComponent(CommandElementType::Table, "t", "T_3D");
    command.SetCommandComponent(CommandElementType::Order, "o1", "nom");
    command.SetCommandComponent(CommandElementType::Order, "o2", "id");
    command.SetCommandComponent(CommandElementType::Where, "w1", "a=1");
    command.SetCommandComponent(CommandElementType::Where, "w2", "b=2");
    EXPECT_EQ(command.GenerateCommand(), "SELECT id, nom FROM T_3D WHERE (a=1 OR b=2) ORDER BY nom OR id");
    EXPECT_EQ(texts.received.size(), 6u);
    command.Reset();
    EXPECT_EQ(texts.received.size(), 6u);
    EXPECT_EQ(command.GenerateCommand(), "SELECT * FROM T_INDEX ORDER BY nom");
}

TEST_F(DatabaseCommandTest, EmptyDefaultsLeaveTheirClausesOut) {
    DatabaseCommand bare;
    bare.rCC.defaultColumns = "id";
    EXPECT_EQ(bare.GenerateCommand(), "SELECT id");
    bare.rCC.defaultWhereStatement = "type = 'Portail'";
    EXPECT_EQ(bare.GenerateCommand(), "SELECT id WHERE type = 'Portail'");
}

TEST_F(DatabaseCommandTest, AnEmptyPieceForAnUnknownClauseCreatesNothing) {
    command.SetCommandComponent(CommandElementType::Table, "t", "");
    EXPECT_TRUE(command.rCC.overrideCommandEntries.empty());
    EXPECT_EQ(texts.received, std::vector<std::string>{"SELECT * FROM T_INDEX ORDER BY nom"});
}

TEST(DatabaseCommandEvents, NoSubscriberNoEventAndEntryStillRecorded) {
    DatabaseCommand command;
    command.SetCommandComponent(CommandElementType::Where, "f1", "x");
    ASSERT_EQ(command.rCC.overrideCommandEntries.size(), 1u);
    EXPECT_EQ(command.rCC.overrideCommandEntries[0].multiElementLink, "AND");
    EXPECT_EQ(DatabaseCommand::GenerateCommandSyntaxFor(CommandEntry(CommandElementType::Where, "a", "x", "OR")), "x");
}

class DatabaseSubCommandTest : public testing::Test {
protected:
    void SetUp() override {
        sub.commandElementID = "f1";
        sub.rsCC = {"type", "LIKE", "%", "%", "OR"};
        sub.onSubCommandChanged.AddListener([this](CommandElementType type, const std::string& id, const std::string& text) {
            pieces.emplace_back(type, id, text);
        });
        counts.Listen(sub.onActiveFiltersChanged);
    }
    DatabaseSubCommand sub;
    std::vector<Piece> pieces;
    Texts counts;
};

TEST_F(DatabaseSubCommandTest, ConditionTexts) {
    const struct {
        std::vector<std::string> filters;
        const char* condition;
    } cases[] = {
        {{"A", "B"}, "(type LIKE '%A%') OR (type LIKE '%B%')"},
        {{"", "A", ""}, "(type LIKE '%A%')"},
        {{}, ""},
        {{""}, ""},
        {{"l'arc"}, "(type LIKE '%l''arc%')"},
        {{"Porte d'entrée", "x') OR ('1'='1"}, "(type LIKE '%Porte d''entrée%') OR (type LIKE '%x'') OR (''1''=''1%')"},
    };
    for (const auto& c : cases) {
        pieces.clear();
        sub.GenerateSubCommand(c.filters);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0], Piece(CommandElementType::Where, "f1", c.condition));
        EXPECT_EQ(sub.activefilters, c.filters);
    }
}

TEST_F(DatabaseSubCommandTest, ActiveFilterCountIncludesEmptyValuesAndLogsOnlyRealConditions) {
    Engine::Log::Capture capture;
    sub.GenerateSubCommand(std::vector<std::string>{"A", "", "B"});
    sub.GenerateSubCommand(std::vector<std::string>{""});
    EXPECT_EQ(counts.received, (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(capture.Count(Engine::Log::Level::Info, "GenerateSubCommand: (type LIKE '%A%') OR (type LIKE '%B%')"), 1);
    EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Info, "GenerateSubCommand: "), 1);
}

TEST_F(DatabaseSubCommandTest, SingleValueAndResendingTheActiveList) {
    sub.GenerateSubCommand(std::string("A"));
    sub.GenerateSubCommand(sub.activefilters);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(std::get<2>(pieces[1]), "(type LIKE '%A%')");
    EXPECT_EQ(sub.activefilters, std::vector<std::string>{"A"});
}

TEST_F(DatabaseSubCommandTest, DisabledSendsTheEmptyPieceAndNoCount) {
    sub.isEnabled = false;
    sub.commandElementType = CommandElementType::Table;
    sub.GenerateSubCommand(std::vector<std::string>{"A"});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], Piece(CommandElementType::Table, "f1", ""));
    EXPECT_TRUE(counts.received.empty());
    EXPECT_EQ(sub.activefilters, std::vector<std::string>{"A"});
}

TEST(DatabaseSubCommandWiring, FeedsADatabaseCommand) {
    DatabaseSubCommand sub;
    sub.commandElementID = "type";
    sub.rsCC = {"type", "=", "", "", "OR"};
    DatabaseCommand command;
    command.rCC.defaultColumns = "*";
    command.rCC.defaultTable = "T_INDEX";
    sub.onSubCommandChanged.AddPersistentListener(
        [&command](CommandElementType type, const std::string& id, const std::string& text) {
            command.SetCommandComponent(type, id, text);
        });
    sub.GenerateSubCommand(std::vector<std::string>{"Portail", "l'arc"});
    EXPECT_EQ(command.GenerateCommand(), "SELECT * FROM T_INDEX WHERE ((type = 'Portail') OR (type = 'l''arc'))");
    sub.isEnabled = false;
    sub.GenerateSubCommand(std::vector<std::string>{"Portail"});
    EXPECT_EQ(command.GenerateCommand(), "SELECT * FROM T_INDEX");
}

TEST(NestedDatabaseCommandTest, CombinedStatements) {
    const struct {
        const char* main;
        const char* nested;
        const char* combined;
    } cases[] = {
        {"SELECT * FROM T_INDEX ORDER BY nom", "SELECT DISTINCT ref FROM T_GROUPS",
         "SELECT * FROM T_INDEX  WHERE ref IN (SELECT DISTINCT ref FROM T_GROUPS)ORDER BY nom"},
        {"SELECT * FROM T_INDEX", "SELECT ref FROM T_GROUPS WHERE grp is 'g'",
         "SELECT * FROM T_INDEX WHERE ref IN (SELECT ref FROM T_GROUPS WHERE grp is 'g')"},
        {"SELECT * FROM T_INDEX WHERE (a) GROUP BY type ORDER BY nom", "SELECT  id  FROM T_3D",
         "SELECT * FROM T_INDEX WHERE (a)  AND id IN (SELECT  id  FROM T_3D)GROUP BY type ORDER BY nom"},
        {"select * from T_INDEX where a order by nom", "SELECT id FROM T_3D",
         "select * from T_INDEX where a order by nom WHERE id IN (SELECT id FROM T_3D)"},
    };
    for (const auto& c : cases) EXPECT_EQ(NestedDatabaseCommand::Combine(c.main, c.nested), c.combined) << c.main;
}

TEST(NestedDatabaseCommandTest, NestedTextWithoutAColumnLeavesMainAlone) {
    Engine::Log::Capture capture;
    EXPECT_EQ(NestedDatabaseCommand::Combine("SELECT * FROM T_INDEX", ""), "SELECT * FROM T_INDEX");
    EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Warning, "no column to nest"), 1);
}

TEST(NestedDatabaseCommandTest, SettersRaiseOnlyOnChangeAndFallBackToDefaults) {
    NestedDatabaseCommand nested;
    nested.defaultMainCommand = "SELECT * FROM T_INDEX";
    nested.defaultNestedCommand = "SELECT ref FROM T_GROUPS";
    Texts texts;
    texts.Listen(nested.onCommandChanged);
    nested.SetMainCommand("");  // equal to the current one
    nested.SetNestedCommand("SELECT id FROM T_3D");
    nested.SetNestedCommand("SELECT id FROM T_3D");
    nested.SetMainCommand("SELECT * FROM T_TRAD");
    EXPECT_EQ(texts.received, (std::vector<std::string>{"SELECT * FROM T_INDEX WHERE id IN (SELECT id FROM T_3D)",
                                                        "SELECT * FROM T_TRAD WHERE id IN (SELECT id FROM T_3D)"}));
    nested.Reset();
    EXPECT_EQ(texts.received.size(), 2u);
    EXPECT_EQ(nested.GenerateCommand(), "SELECT * FROM T_INDEX WHERE ref IN (SELECT ref FROM T_GROUPS)");
}

TEST(DatabaseCommandFromCodedStringTest, Statements) {
    DatabaseCommandFromCodedString coded;
    coded.separators = {'|', '/'};
    coded.componentHeaders = {"a", "b", "c"};
    coded.baseCommand = "  SELECT * FROM T_INDEX ";
    const struct {
        const char* codedString;
        const char* statement;
    } cases[] = {
        {"x||z", "SELECT * FROM T_INDEX WHERE ( a LIKE 'x' ) AND ( c LIKE 'z' )"},
        {"x/y|z", "SELECT * FROM T_INDEX WHERE ( a LIKE 'x' ) AND ( b LIKE 'y' ) AND ( c LIKE 'z' )"},
        {"||", "SELECT * FROM T_INDEX"},
        {"|", "SELECT * FROM T_INDEX"},
        {"x|y|z|w", "SELECT * FROM T_INDEX WHERE ( a LIKE 'x' ) AND ( b LIKE 'y' ) AND ( c LIKE 'z' )"},
        {"|l'arc", "SELECT * FROM T_INDEX WHERE ( b LIKE 'l''arc' )"},
        {"x') OR ('1'='1", "SELECT * FROM T_INDEX WHERE ( a LIKE 'x'') OR (''1''=''1' )"},
    };
    for (const auto& c : cases) EXPECT_EQ(coded.BuildCommand(c.codedString), c.statement) << c.codedString;
}

TEST(DatabaseCommandFromCodedStringTest, RaisesForEveryTextButTheEmptyOne) {
    DatabaseCommandFromCodedString coded;
    coded.separators = {'|'};
    coded.componentHeaders = {"type"};
    Texts texts;
    texts.Listen(coded.onCommandGenerated);
    coded.GenerateCommand("");
    coded.GenerateCommand("Portail");
    EXPECT_EQ(texts.received, std::vector<std::string>{"SELECT * FROM T_INDEX WHERE ( type LIKE 'Portail' )"});
}

TEST(CommandComponentElementProxyTest, SendsItsFixedPiece) {
    CommandComponentElementProxy proxy;
    proxy.type = CommandElementType::Order;
    proxy.id = "sort";
    proxy.subCommand = "nom";
    std::vector<Piece> pieces;
    proxy.onSubCommandChanged.AddListener([&pieces](CommandElementType type, const std::string& id, const std::string& text) {
        pieces.emplace_back(type, id, text);
    });
    proxy.SendSubCommand();
    EXPECT_EQ(pieces, std::vector<Piece>{Piece(CommandElementType::Order, "sort", "nom")});
}

TEST(CommandElementTypeTest, ExplicitValues) {
    EXPECT_EQ(static_cast<int>(CommandElementType::Column), 0);
    EXPECT_EQ(static_cast<int>(CommandElementType::Table), 1);
    EXPECT_EQ(static_cast<int>(CommandElementType::Where), 2);
    EXPECT_EQ(static_cast<int>(CommandElementType::Order), 3);
}

}  // namespace
