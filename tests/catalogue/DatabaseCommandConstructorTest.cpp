#include "catalogue/DatabaseCommandConstructor.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace Quorvel::Database;
using Engine::Log::Level;
using Quorvel::DynamicParameters::StringParameters;

namespace {

using Piece = std::tuple<CommandElementType, std::string, std::string>;

StringParameters Bag(std::vector<std::pair<std::string, std::string>> entries) {
    StringParameters bag;
    for (const auto& [id, value] : entries) bag.Register(id, value);
    return bag;
}

class DatabaseCommandConstructorTest : public testing::Test {
protected:
    DatabaseCommandConstructor* Add(bool generateOnEnable = false) {
        object = Engine::CreateObject("search");
        object->SetActive(false);
        auto* constructor = object->AddComponent<DatabaseCommandConstructor>();
        constructor->generateOnEnable = generateOnEnable;
        constructor->subCommandID = "search";
        constructor->onCommandChanged.AddListener([this](const std::string& text) { commands.push_back(text); });
        constructor->onSubCommandChanged.AddListener([this](CommandElementType type, const std::string& id, const std::string& text) {
            pieces.emplace_back(type, id, text);
        });
        object->SetActive(true);
        return constructor;
    }

    Engine::Runtime runtime;
    Engine::Log::Capture capture;
    Engine::SceneObject* object = nullptr;
    std::vector<std::string> commands;
    std::vector<Piece> pieces;
};

TEST_F(DatabaseCommandConstructorTest, Statements) {
    const struct {
        StringParameters select, from, where;
        std::string linker;
        const char* statement;
        const char* condition;
    } cases[] = {
        {{}, {}, {}, "OR", "SELECT * FROM T_INDEX", ""},
        {Bag({{"a", "*"}, {"b", "nom"}}), {}, {}, "OR", "SELECT * FROM T_INDEX", ""},
        {Bag({{"a", " id "}, {"b", "  "}, {"c", "nom"}}), Bag({{"t", " T_3D "}}), {}, "OR", "SELECT id,nom FROM T_3D", ""},
        {Bag({{"a", " "}}), {}, Bag({{"w1", " type='Portail' "}, {"w2", " "}, {"w3", "gamme LIKE 'l''arc'"}}), "OR",
         "SELECT * FROM T_INDEX WHERE (type='Portail') OR (gamme LIKE 'l''arc')", "(type='Portail') OR (gamme LIKE 'l''arc')"},
        {{}, {}, Bag({{"w1", "a"}, {"w2", "b"}}), "", "SELECT * FROM T_INDEX WHERE (a) OR (b)", "(a) OR (b)"},
        {{}, {}, Bag({{"w1", "a"}, {"w2", "b"}}), "AND", "SELECT * FROM T_INDEX WHERE (a) AND (b)", "(a) AND (b)"},
    };
    auto* constructor = Add();
    for (const auto& c : cases) {
        constructor->select = c.select;
        constructor->from = c.from;
        constructor->where = c.where;
        constructor->whereLinker = c.linker;
        pieces.clear();
        EXPECT_EQ(constructor->GenerateDynamicCommand(), c.statement);
        EXPECT_EQ(constructor->generatedCommand, c.statement);
        EXPECT_EQ(constructor->generatedSubCommand, c.condition);
        EXPECT_EQ(pieces, std::vector<Piece>{Piece(CommandElementType::Where, "search", c.condition)});
    }
}

TEST_F(DatabaseCommandConstructorTest, MoreThanOneTableTakesTheFirstAndLogs) {
    auto* constructor = Add();
    constructor->from = Bag({{"t1", "T_3D"}, {"t2", "T_INDEX"}});
    EXPECT_EQ(constructor->GenerateDynamicCommand(), "SELECT * FROM T_3D");
    EXPECT_TRUE(capture.Has(Level::Error, "search: More than one table has been submitted for DBsearch"));
}

TEST_F(DatabaseCommandConstructorTest, DevelopmentBuildLogsTheStatement) {
    auto* constructor = Add();
    constructor->GenerateDynamicCommand();
    EXPECT_EQ(capture.CountContaining(Level::Info, "Dynamic Command"), 0);
    Engine::Log::SetDevelopmentBuild(true);
    constructor->GenerateDynamicCommand();
    Engine::Log::SetDevelopmentBuild(false);
    EXPECT_TRUE(capture.Has(Level::Info, "search - Dynamic Command: SELECT * FROM T_INDEX"));
}

TEST_F(DatabaseCommandConstructorTest, PiecesArrivingTogetherGiveOneStatement) {
    auto* constructor = Add();
    constructor->SetCommandComponentElement(CommandElementType::Where, "type", "type='Portail'");
    constructor->SetCommandComponentElement(CommandElementType::Column, "c", "id");
    constructor->SetCommandComponentElement(CommandElementType::Order, "o", "nom");  // ignored
    EXPECT_TRUE(commands.empty());
    runtime.Step(0.005f);
    constructor->SetCommandComponentElement(CommandElementType::Table, "t", "T_INDEX");
    EXPECT_TRUE(commands.empty());
    runtime.Step(0.006f);
    EXPECT_EQ(commands, std::vector<std::string>{"SELECT id FROM T_INDEX WHERE (type='Portail')"});
    // Generated once for the statement and once more for the sub-command listeners.
    EXPECT_EQ(pieces.size(), 2u);
    runtime.Step(0.02f);
    EXPECT_EQ(commands.size(), 1u);

    constructor->SetCommandComponentElement(CommandElementType::Where, "type", "");
    runtime.Step(0.02f);
    EXPECT_EQ(commands.back(), "SELECT id FROM T_INDEX");
    EXPECT_TRUE(constructor->where.idList.empty());
}

TEST_F(DatabaseCommandConstructorTest, NothingIsScheduledOnAnInactiveObject) {
    auto* constructor = Add();
    object->SetActive(false);
    constructor->SetCommandComponentElement(CommandElementType::Where, "type", "a");
    object->SetActive(true);
    runtime.Step(0.05f);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(constructor->where.GetByID("type"), "a");
}

TEST_F(DatabaseCommandConstructorTest, EventsAreSkippedWithoutSubscribers) {
    auto* bare = Engine::CreateObject("bare")->AddComponent<DatabaseCommandConstructor>();
    bare->SendCommandEvent();
    EXPECT_EQ(bare->generatedCommand, "");
    int sub = 0;
    bare->onSubCommandChanged.AddListener([&sub](CommandElementType, const std::string&, const std::string&) { ++sub; });
    bare->SendCommandEvent();
    EXPECT_EQ(sub, 1);
    EXPECT_EQ(bare->generatedCommand, "SELECT * FROM T_INDEX");
}

TEST_F(DatabaseCommandConstructorTest, GenerateOnEnable) {
    Add(true);
    EXPECT_TRUE(capture.Has(Level::Info, "OnEnable SendCommandEvent"));
    EXPECT_EQ(commands, std::vector<std::string>{"SELECT * FROM T_INDEX"});
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(commands.size(), 2u);
}

TEST_F(DatabaseCommandConstructorTest, AFailureDownstreamOfTheTimedSendIsLogged) {
    auto* constructor = Add();
    constructor->onCommandChanged.AddListener([](const std::string&) { throw std::runtime_error("no such table"); });
    constructor->SetCommandComponentElement(CommandElementType::Where, "type", "a");
    EXPECT_NO_THROW(runtime.Step(0.02f));
    EXPECT_EQ(capture.CountContaining(Level::Error, "no such table"), 1);
}

}  // namespace
