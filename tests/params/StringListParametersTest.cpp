#include "params/StringListParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

using Quorvel::DynamicParameters::PartialString;
using Quorvel::DynamicParameters::StringList;
using Quorvel::DynamicParameters::StringListParameters;
using Quorvel::DynamicParameters::StringListRef;
using Level = Engine::Log::Level;
using Strings = std::vector<std::string>;

TEST(StringListParameters, RegisterOfOneValueUniqueOrAppended) {
    StringListParameters bag;
    bag.Register("c", "x");
    bag.Register("c", "y", false);
    bag.Register("c", "x", false);
    EXPECT_EQ(*bag.GetByID("c"), (Strings{"x", "y"}));
    bag.Register("c", "z");
    EXPECT_EQ(*bag.GetByID("c"), (Strings{"z"}));
    bag.UnRegister("c", "z");
    EXPECT_FALSE(bag.HasID("c"));
    EXPECT_TRUE(bag.GetIDList().empty());
}

TEST(StringListParameters, RegisterOfEmptyValue) {
    StringListParameters bag;
    bag.Register("a", "", false);
    bag.Register("a", "");
    EXPECT_FALSE(bag.HasID("a"));
    bag.Register("a", "1");
    bag.Register("a", "", false);  // appending nothing leaves the entry
    EXPECT_EQ(*bag.GetByID("a"), (Strings{"1"}));
    bag.Register("a", "", true);  // unique empty removes it
    EXPECT_FALSE(bag.HasID("a"));
}

TEST(StringListParameters, RegisterOfOneValueLogsEveryCall) {
    Engine::Log::Capture capture;
    StringListParameters bag;
    bag.Register("c", "x");
    bag.Register("c", "x", false);  // nothing changes, still logged
    bag.Register("d", "");
    EXPECT_TRUE(capture.Has(Level::Info, "ADD c : x"));
    EXPECT_TRUE(capture.Has(Level::Info, "CHANGE c : x"));
    EXPECT_TRUE(capture.Has(Level::Info, "ADD d : "));
    EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST(StringListParameters, RegisteredListIsTheCallersObject) {
    StringListParameters bag;
    StringListRef list = StringList::MakeList({"a"});
    bag.Register("d", list);
    list->push_back("b");
    EXPECT_EQ(*bag.GetByID("d"), (Strings{"a", "b"}));
    EXPECT_EQ(bag.GetByID("d"), list);

    // Appending (replaceContent false) adds items without any repeat check, into the stored list.
    bag.Register("d", StringList::MakeList({"b", "c"}));
    EXPECT_EQ(*list, (Strings{"a", "b", "b", "c"}));

    // Replacing stores the new object itself; the old one is no longer the bag's.
    StringListRef other = StringList::MakeList({"z"});
    bag.Register("d", other, true);
    list->push_back("gone");
    EXPECT_EQ(*bag.GetByID("d"), (Strings{"z"}));

    // A list appended to itself doubles instead of corrupting memory.
    bag.Register("d", other, false);
    EXPECT_EQ(*other, (Strings{"z", "z"}));

    // Null or empty lists do nothing.
    bag.Register("e", StringListRef{});
    bag.Register("e", StringList::MakeList());
    bag.Register("d", StringList::MakeList(), true);
    EXPECT_FALSE(bag.HasID("e"));
    EXPECT_EQ(*bag.GetByID("d"), (Strings{"z", "z"}));
}

TEST(StringListParameters, GetByIDOfAbsentIdGivesADetachedEmptyList) {
    StringListParameters bag;
    StringListRef detached = bag.GetByID("missing");
    ASSERT_TRUE(detached);
    EXPECT_TRUE(detached->empty());
    detached->push_back("x");
    EXPECT_FALSE(bag.HasID("missing"));
    EXPECT_TRUE(bag.GetByID("missing")->empty());

    // The list of a present id is live.
    bag.Register("p", "1");
    bag.GetByID("p")->push_back("2");
    EXPECT_EQ(*bag.GetByID("p"), (Strings{"1", "2"}));
}

TEST(StringListParameters, UnRegisterRemovesTheFirstOccurrenceOnly) {
    StringListParameters bag;
    bag.Register("z", StringList::MakeList({"1", "2", "1"}));
    bag.UnRegister("z", "1");
    EXPECT_EQ(*bag.GetByID("z"), (Strings{"2", "1"}));
    bag.UnRegister("z", "");
    bag.UnRegister("z", "9");
    bag.UnRegister("absent", "1");
    EXPECT_EQ(*bag.GetByID("z"), (Strings{"2", "1"}));
    bag.UnRegister("z", "2");
    bag.UnRegister("z", "1");
    EXPECT_FALSE(bag.HasID("z"));
}

TEST(StringListParameters, ValueLookupsSearchTheListsExactly) {
    StringListParameters bag;
    bag.Register("a", StringList::MakeList({"x", "Tole"}));
    bag.Register("b", StringList::MakeList({"Tole pleine", "y"}));
    EXPECT_EQ(bag.FindIndexForValue("Tole"), 0);
    EXPECT_EQ(bag.FindIndexForValue("y"), 1);
    EXPECT_EQ(bag.FindIndexForValue("Tole*"), -1);  // no star patterns here
    EXPECT_EQ(bag.FindIdForValue("y"), "b");
    EXPECT_EQ(bag.FindIdForValue("nope"), "");
    EXPECT_TRUE(bag.HasValue("Tole pleine"));
    EXPECT_FALSE(bag.HasValue("Tole "));
}

TEST(StringListParameters, CopyFromMergesValuesWithoutRepeats) {
    StringListParameters target;
    target.Register("a", StringList::MakeList({"1"}));
    StringListParameters source;
    source.Register("b", StringList::MakeList({"x", "y"}));
    source.Register("a", StringList::MakeList({"1", "2"}));
    target.CopyFrom(source);
    EXPECT_EQ(target.GetIDList(), (Strings{"a", "b"}));
    EXPECT_EQ(*target.GetByID("a"), (Strings{"1", "2"}));
    EXPECT_EQ(*target.GetByID("b"), (Strings{"x", "y"}));
    // The copy owns new lists: the source's are not shared.
    source.GetByID("b")->push_back("z");
    EXPECT_EQ(*target.GetByID("b"), (Strings{"x", "y"}));

    target.CopyFrom(target);
    EXPECT_EQ(*target.GetByID("a"), (Strings{"1", "2"}));
}

TEST(StringListParameters, PopulateRegistersEachEntryAsUniqueValue) {
    Engine::Log::Capture capture;
    StringListParameters bag;
    bag.Register("a", StringList::MakeList({"old", "older"}));
    bag.Populate("a@1|b@2|bad|a@3", '|', '@');
    EXPECT_EQ(bag.GetIDList(), (Strings{"a", "b"}));
    EXPECT_EQ(*bag.GetByID("a"), (Strings{"3"}));
    EXPECT_EQ(*bag.GetByID("b"), (Strings{"2"}));
    EXPECT_TRUE(capture.Has(Level::Warning, "Invalid entry: bad"));
    EXPECT_EQ(capture.CountContaining(Level::Warning, "Invalid entry"), 1);
}

TEST(StringListParameters, GetDebugLogJoinsValuesAndEntries) {
    StringListParameters bag;
    EXPECT_EQ(bag.GetDebugLog(), "");
    bag.Register("a", StringList::MakeList({"1", "2"}));
    bag.Register("b", "x");
    EXPECT_EQ(bag.GetDebugLog(), "a:1,2\nb:x");
}

TEST(StringListParameters, GetParametersByPartialIDSharesTheListObjects) {
    StringListParameters bag;
    bag.Register("VgTh", StringList::MakeList({"1"}));
    bag.Register("PMp", StringList::MakeList({"2"}));
    bag.Register("VgBas", StringList::MakeList({"3"}));
    bag.GetValuesList()[2].list->clear();  // empty lists are left out of the result

    StringListParameters found = bag.GetParametersByPartialID(PartialString::StartsWith, "Vg");
    EXPECT_EQ(found.GetIDList(), (Strings{"VgTh"}));
    found.GetByID("VgTh")->push_back("seen");
    EXPECT_EQ(*bag.GetByID("VgTh"), (Strings{"1", "seen"}));
    bag.Register("VgTh", "other", false);
    EXPECT_EQ(*found.GetByID("VgTh"), (Strings{"1", "seen", "other"}));

    // A unique register gives the entry a new list, which ends the sharing.
    bag.Register("VgTh", "alone");
    EXPECT_EQ(*found.GetByID("VgTh"), (Strings{"1", "seen", "other"}));
}

TEST(StringListParameters, NullHandlesFromDirectEditsReadAsEmpty) {
    StringListParameters bag;
    bag.Register("a", "1");
    bag.GetValuesList()[0].list.reset();
    EXPECT_TRUE(bag.GetByID("a")->empty());
    EXPECT_EQ(bag.FindIndexForValue("1"), -1);
    EXPECT_EQ(bag.GetDebugLog(), "a:");
    bag.Register("a", "2", false);
    EXPECT_EQ(*bag.GetByID("a"), (Strings{"2"}));
}

}  // namespace
