#include "params/StringParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace {

using Quorvel::DynamicParameters::PartialString;
using Quorvel::DynamicParameters::SerializableStringParameters;
using Quorvel::DynamicParameters::StringParameters;
using Level = Engine::Log::Level;
using Entries = std::vector<std::pair<std::string, std::string>>;

StringParameters Make(const Entries& entries) {
    StringParameters bag;
    for (const auto& [id, value] : entries) bag.Register(id, value);
    return bag;
}

Entries EntriesOf(const StringParameters& bag) {
    EXPECT_EQ(bag.idList.size(), bag.valuesList.size());
    Entries entries;
    for (std::size_t i = 0; i < bag.idList.size(); ++i) entries.emplace_back(bag.idList[i], bag.valuesList[i]);
    return entries;
}

TEST(StringParameters, RegisterKeepsFirstPositionAndEmptyValueRemoves) {
    StringParameters bag = Make({{"a", "1"}, {"b", "2"}, {"a", "3"}});
    EXPECT_EQ(EntriesOf(bag), (Entries{{"a", "3"}, {"b", "2"}}));

    bag.Register("a", "");
    EXPECT_EQ(EntriesOf(bag), (Entries{{"b", "2"}}));
    bag.Register("absent", "");
    EXPECT_EQ(EntriesOf(bag), (Entries{{"b", "2"}}));

    // Ids are exact: no case folding, no trimming.
    bag.Register("B", "x");
    bag.Register(" b", "y");
    EXPECT_EQ(EntriesOf(bag), (Entries{{"b", "2"}, {"B", "x"}, {" b", "y"}}));
}

TEST(StringParameters, LookupsOfMissingIdsGiveEmptyResults) {
    StringParameters bag = Make({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    EXPECT_EQ(bag.GetByID("zz"), "");
    EXPECT_EQ(bag.FindIndexFor("zz"), -1);
    EXPECT_FALSE(bag.HasID("zz"));
    EXPECT_FALSE(bag.Remove("zz"));

    EXPECT_EQ(bag.FindIndexFor("c"), 2);
    EXPECT_TRUE(bag.Remove("b"));
    EXPECT_EQ(bag.FindIndexFor("c"), 1);  // later entries shift down
    bag.RemoveAt(0);
    EXPECT_EQ(EntriesOf(bag), (Entries{{"c", "3"}}));
    bag.Clear();
    EXPECT_TRUE(bag.GetIDList().empty());
    EXPECT_TRUE(bag.GetValuesList().empty());
}

TEST(StringParameters, LiveListsAreTheBagsOwn) {
    StringParameters bag = Make({{"a", "1"}});
    bag.GetValuesList()[0] = "edited";
    bag.GetIDList().push_back("orphan");  // direct edit breaks the parallel lists
    EXPECT_EQ(bag.GetByID("a"), "edited");

    Engine::Log::Capture capture;
    EXPECT_EQ(bag.GetByID("orphan"), "");
    EXPECT_TRUE(capture.Has(Level::Error, "valuesList and idList are not of same length - wrong values will be returned"));
}

TEST(StringParameters, PopulateMergesEntriesAndReportsMalformedOnes) {
    struct Case {
        const char* coded;
        char entrySeparator;
        char idSeparator;
        Entries expected;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"a@1|b@2|", '|', '@', {{"a", "1"}, {"b", "2"}}, {"Invalid entry: "}},
        {"a@1@2", '|', '@', {}, {"Invalid entry: a@1@2"}},
        {"a@1|a@2|b@", '|', '@', {{"a", "2"}}, {}},
        {"x|a@ 1 ", '|', '@', {{"a", " 1 "}}, {"Invalid entry: x"}},
        {"k=v;w=2", ';', '=', {{"k", "v"}, {"w", "2"}}, {}},
        {"k=v;w=2", '|', '@', {}, {"Invalid entry: k=v;w=2"}},
        {"", '|', '@', {}, {"Invalid entry: "}},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        StringParameters bag;
        bag.Populate(c.coded, c.entrySeparator, c.idSeparator);
        EXPECT_EQ(EntriesOf(bag), c.expected) << c.coded;
        std::vector<std::string> warnings;
        for (const auto& line : capture.Lines())
            if (line.level == Level::Warning) warnings.push_back(line.text);
        EXPECT_EQ(warnings, c.warnings) << c.coded;
    }
}

TEST(StringParameters, PopulateDoesNotClearAndEmptyValueRemoves) {
    StringParameters bag = Make({{"a", "0"}, {"z", "9"}});
    bag.Populate("b@1|a@5|z@", '|', '@');
    EXPECT_EQ(EntriesOf(bag), (Entries{{"a", "5"}, {"b", "1"}}));
}

TEST(StringParameters, FindIndexForValueUsesStarPatternsOnlyWhenGivenAStar) {
    const StringParameters bag = Make({{"a", "Bois"}, {"b", " Tole pleine"}, {"c", "Tole"}, {"d", "x*y"}});
    EXPECT_EQ(bag.FindIndexForValue("Tole*"), 1);  // trimmed before the test
    EXPECT_EQ(bag.FindIndexForValue("Tole"), 2);   // exact, untrimmed
    EXPECT_EQ(bag.FindIndexForValue(" Tole"), -1);
    EXPECT_EQ(bag.FindIndexForValue("*pleine"), 1);
    EXPECT_EQ(bag.FindIndexForValue("x*y"), 0);  // an inner star matches every value
    EXPECT_EQ(bag.FindIndexForValue("Metal"), -1);
    EXPECT_TRUE(bag.HasValue("x*y"));
    EXPECT_FALSE(bag.HasValue("Tole pleine"));
}

TEST(StringParameters, CopyFromRegistersInTheSourcesOrder) {
    StringParameters target = Make({{"keep", "k"}, {"b", "old"}});
    const StringParameters source = Make({{"a", "1"}, {"b", "2"}});
    target.CopyFrom(source);
    EXPECT_EQ(EntriesOf(target), (Entries{{"keep", "k"}, {"b", "2"}, {"a", "1"}}));

    // A source holding an empty value (direct edit) removes the id, even when copying into itself.
    target.GetValuesList()[0] = "";
    target.CopyFrom(target);
    EXPECT_EQ(EntriesOf(target), (Entries{{"b", "2"}, {"a", "1"}}));
}

TEST(StringParameters, GetDebugLogEndsEveryLineWithANewline) {
    EXPECT_EQ(StringParameters().GetDebugLog(), "");
    EXPECT_EQ(Make({{"a", "1"}, {"b", "x y"}}).GetDebugLog(), "a:1\nb:x y\n");
}

TEST(StringParameters, CompareCountsChangedAndMissingEntries) {
    struct Case {
        Entries reference;
        int count;
        std::string log;
    };
    const Entries base = {{"a", "1"}, {"b", "2"}};
    const std::vector<Case> cases = {
        {{{"a", "1"}, {"b", "2"}}, 0, "a=1\nb=2\n"},
        {{{"b", "2"}, {"a", "1"}}, 0, "a=1\nb=2\n"},
        // Same size: ids only the reference holds are not looked for.
        {{{"a", "1"}, {"c", "2"}}, 1, "b - base only\n"},
        {{{"a", "1"}}, 1, "b - base only\n"},
        {{{"a", "9"}, {"b", "2"}, {"c", "3"}}, 2, "a=1/9\nc - reference only\n"},
        {{{"c", "3"}}, 3, "a - base only\nb - base only\nc - reference only\n"},
        {{{"b", "1"}, {"a", "2"}}, 2, "a=1/2\nb=2/1\n"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        EXPECT_EQ(Make(base).Compare(Make(c.reference)), c.count) << c.log;
        EXPECT_TRUE(capture.Has(Level::Info, c.log)) << c.log;
    }
}

TEST(StringParameters, SearchParameterValuesForKeepsPassingEntriesInOrder) {
    const StringParameters bag = Make({{"a", "Panneau plein"}, {"b", "  "}, {"c", "Grand Panneau"}, {"d", "Panneau"}});
    struct Case {
        const char* pattern;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {"Panneau*", {{"a", "Panneau plein"}, {"d", "Panneau"}}},
        {"*Panneau", {{"c", "Grand Panneau"}, {"d", "Panneau"}}},
        {"  ", {{"b", "  "}}},  // Exactly with a text that trims to nothing: blank values only
        {"", EntriesOf(bag)},
        {"*", EntriesOf(bag)},
        {"Panneau", {{"d", "Panneau"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(EntriesOf(bag.SearchParameterValuesFor(c.pattern)), c.expected) << c.pattern;
}

TEST(StringParameters, GetParametersByPartialIDTestsIdsCaseSensitively) {
    const StringParameters bag = Make({{"VgTh", "1"}, {"vgth", "2"}, {"PMpVg", "3"}, {"Vg", "4"}});
    struct Case {
        PartialString test;
        const char* text;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {PartialString::Identical, "Vg", {{"Vg", "4"}}},
        {PartialString::StartsWith, "Vg", {{"VgTh", "1"}, {"Vg", "4"}}},
        {PartialString::Contains, "Vg", {{"VgTh", "1"}, {"PMpVg", "3"}, {"Vg", "4"}}},
        {PartialString::EndsWith, "Vg", {{"PMpVg", "3"}, {"Vg", "4"}}},
        {PartialString::Identical, "VG", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntriesOf(bag.GetParametersByPartialID(c.test, c.text)), c.expected) << static_cast<int>(c.test);
}

TEST(StringParameters, SerializableFormCopiesListsAsTheyAre) {
    const StringParameters bag = Make({{"a", "1"}, {"b", "2"}});
    const SerializableStringParameters saved = bag.ConvertToSerializableClass();
    EXPECT_EQ(saved.idList, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(saved.valuesList, (std::vector<std::string>{"1", "2"}));

    // Loading takes the arrays verbatim: repeated ids and empty values are not filtered.
    const SerializableStringParameters file{{"a", "a", "e"}, {"1", "2", ""}};
    const StringParameters loaded = file.ConvertToStandardClass();
    EXPECT_EQ(EntriesOf(loaded), (Entries{{"a", "1"}, {"a", "2"}, {"e", ""}}));
    EXPECT_EQ(loaded.GetByID("a"), "1");
}

}  // namespace
