#include "params/ActionString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/DebugTools.h"
#include "platform/core/Log.h"

namespace {

using Quorvel::Utilities::ActionString;
using Level = Engine::Log::Level;
using Strings = std::vector<std::string>;

TEST(ActionString, SimpleCommandHasNoArgumentArray) {
    Engine::Log::Capture capture;
    const ActionString parsed("GetAvailableZones");
    EXPECT_EQ(parsed.action, "GetAvailableZones");
    EXPECT_FALSE(parsed.arguments.has_value());
    EXPECT_TRUE(capture.Has(Level::Info,
                            "ParseActionString(GetAvailableZones):\nis simple command: GetAvailableZones"));
}

TEST(ActionString, EmptyParenthesesGiveAnEmptyArgumentArray) {
    Engine::Log::Capture capture;
    const ActionString parsed("GetFrom()");
    EXPECT_EQ(parsed.action, "GetFrom");
    ASSERT_TRUE(parsed.arguments.has_value());
    EXPECT_TRUE(parsed.arguments->empty());
    EXPECT_TRUE(capture.Has(Level::Info, "ParseActionString(GetFrom()):\naction: GetFrom\nargument: void"));
}

TEST(ActionString, MenuCommandWithTwoFilteredArguments) {
    Engine::Log::Capture capture;
    const std::string command = "GetFrom(SELECTION.check(col=value&&col2=!value2),Finition.StartsWith(Tole))";
    const ActionString parsed(command);
    EXPECT_EQ(parsed.action, "GetFrom");
    ASSERT_TRUE(parsed.arguments.has_value());
    ASSERT_EQ(parsed.arguments->size(), 2u);
    const auto& first = (*parsed.arguments)[0];
    EXPECT_EQ(first.subject, "SELECTION");
    EXPECT_EQ(first.filterFunction, "check");
    EXPECT_EQ(first.filterArguments, (Strings{"col", "value", "col2", "!value2"}));
    const auto& second = (*parsed.arguments)[1];
    EXPECT_EQ(second.subject, "Finition");
    EXPECT_EQ(second.filterFunction, "StartsWith");
    EXPECT_EQ(second.filterArguments, (Strings{"Tole"}));
    EXPECT_TRUE(capture.Has(Level::Info,
                            "ParseActionString(" + command + "):\naction: GetFrom\n"
                            "argument: SELECTION.check(col=value&&col2=!value2),Finition.StartsWith(Tole)\n"
                            "rawArguments[0]: SELECTION.check(col=value&&col2=!value2)\n"
                            "rawArguments[1]: Finition.StartsWith(Tole)"));
}

TEST(ActionString, PlainArgumentsDropEmptyPiecesAndKeepSpaces) {
    const ActionString parsed("Show( a ,,b,)");
    ASSERT_TRUE(parsed.arguments.has_value());
    ASSERT_EQ(parsed.arguments->size(), 2u);
    EXPECT_EQ((*parsed.arguments)[0].subject, " a ");
    EXPECT_FALSE((*parsed.arguments)[0].filterFunction.has_value());
    EXPECT_FALSE((*parsed.arguments)[0].filterArguments.has_value());
    EXPECT_EQ((*parsed.arguments)[1].subject, "b");
}

TEST(ActionString, CommaInsideAFilterEndsTheArgument) {
    const ActionString parsed("GetFrom(S.check(a=1,b=2))");
    ASSERT_EQ(parsed.arguments->size(), 2u);
    EXPECT_EQ((*parsed.arguments)[0].filterArguments, (Strings{"a", "1"}));  // no ")": runs to the end
    EXPECT_EQ((*parsed.arguments)[1].subject, "b=2)");
}

TEST(ActionString, ReparsingReplacesThePreviousResult) {
    ActionString parsed("GetFrom(a,b)");
    parsed.ParseActionString("Reset");
    EXPECT_EQ(parsed.action, "Reset");
    EXPECT_FALSE(parsed.arguments.has_value());
}

TEST(ActionString, UnclosedOrMisorderedParenthesesRunToTheEnd) {
    struct Case {
        const char* command;
        const char* action;
        Strings subjects;
    };
    const std::vector<Case> cases = {
        {"Get(a,b", "Get", {"a", "b"}},
        {"Get)x(a", "Get)x", {"a"}},
        {"Get(", "Get", {}},
    };
    for (const Case& c : cases) {
        const ActionString parsed(c.command);
        EXPECT_EQ(parsed.action, c.action) << c.command;
        ASSERT_TRUE(parsed.arguments.has_value()) << c.command;
        Strings subjects;
        for (const auto& argument : *parsed.arguments) subjects.push_back(argument.subject);
        EXPECT_EQ(subjects, c.subjects) << c.command;
    }
}

TEST(ActionString, ParseArgumentForFilters) {
    struct Case {
        const char* piece;
        const char* subject;
        const char* filterFunction;  // nullptr: absent
        Strings filterArguments;
    };
    const std::vector<Case> cases = {
        {"Column", "Column", nullptr, {}},
        {"S.check(a=1&&b=2)", "S", "check", {"a", "1", "b", "2"}},
        {"S.check(a=&&b=2)", "S", "check", {"a", "b", "2"}},
        {"S.check()", "S", "check", {}},
        {"S.check(a=1)tail)", "S", "check", {"a", "1"}},
        {"S.check(x==y&&&z)", "S", "check", {"x", "y", "&z"}},
        {"S.a.b(c)", "S", "a.b", {"c"}},
        {"S.check", "S", "check", {}},
        {"S(.f(a)", "S(", "f", {"a"}},
        {" S . f ( a = 1 ) ", " S ", " f ", {" a ", " 1 "}},
    };
    for (const Case& c : cases) {
        const ActionString::ActionArguments argument = ActionString::ParseArgumentForFilters(c.piece);
        EXPECT_EQ(argument.subject, c.subject) << c.piece;
        if (!c.filterFunction) {
            EXPECT_FALSE(argument.filterFunction.has_value()) << c.piece;
            EXPECT_FALSE(argument.filterArguments.has_value()) << c.piece;
            continue;
        }
        EXPECT_EQ(argument.filterFunction, c.filterFunction) << c.piece;
        EXPECT_EQ(argument.filterArguments, c.filterArguments) << c.piece;
    }
}

}  // namespace
