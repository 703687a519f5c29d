#include "params/GroupParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace {

using Quorvel::DynamicParameters::StringParameters;
using Quorvel::Utilities::GroupParameters;

StringParameters Row(const std::string& name, const std::string& type) {
    StringParameters row;
    row.Register("name", name);
    row.Register("type", type);
    return row;
}

// The names of each group's rows.
std::vector<std::vector<std::string>> Names(const GroupParameters::Groups& groups) {
    std::vector<std::vector<std::string>> names;
    for (const auto& group : groups) {
        auto& list = names.emplace_back();
        for (const StringParameters& row : group) list.push_back(row.GetByID("name"));
    }
    return names;
}

using NameGroups = std::vector<std::vector<std::string>>;

TEST(GroupParameters, GroupsByFirstAppearanceOfTheValue) {
    const std::vector<StringParameters> rows = {Row("r1", "A"), Row("r2", "B"), Row("r3", "A"), Row("r4", ""),
                                                Row("r5", "B")};
    EXPECT_EQ(Names(GroupParameters::GroupByID("type", rows)), (NameGroups{{"r1", "r3"}, {"r2", "r5"}, {"r4"}}));
    // Rows without the column form one group together, empty rows included.
    EXPECT_EQ(Names(GroupParameters::GroupByID("missing", {Row("a", "A"), StringParameters(), Row("b", "B")})),
              (NameGroups{{"a", "", "b"}}));
    EXPECT_TRUE(GroupParameters::GroupByID("type", {}).empty());
}

TEST(GroupParameters, EmptyGroupingIdGivesOneGroupPerNonEmptyRow) {
    const std::vector<StringParameters> rows = {Row("a", "A"), StringParameters(), Row("b", "A")};
    EXPECT_EQ(Names(GroupParameters::GroupByID("", rows)), (NameGroups{{"a"}, {"b"}}));
}

TEST(GroupParameters, UpdateResultsStoresAndRaisesTheGroupingThenItsCount) {
    Engine::Runtime runtime;
    Engine::SceneObject* object = Engine::CreateObject("group");
    GroupParameters* grouping = object->AddComponent<GroupParameters>();
    std::vector<std::string> calls;
    grouping->onResultsUpdate.AddListener([&](GroupParameters::Groups& groups) {
        calls.push_back("groups");
        EXPECT_EQ(&groups, &grouping->results);
    });
    grouping->onResultCountUpdate.AddListener([&](const std::string& count) { calls.push_back(count); });

    grouping->GroupItemsForID("type");
    grouping->UpdateResults({Row("a", "A"), Row("b", "B"), Row("c", "A")});
    EXPECT_EQ(Names(grouping->results), (NameGroups{{"a", "c"}, {"b"}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"groups", "2"}));

    grouping->GroupItemsForID("");
    grouping->UpdateResults({});
    EXPECT_TRUE(grouping->results.empty());
    EXPECT_EQ(calls.back(), "0");
    Engine::DestroyImmediate(object);
}

}  // namespace
