// ListTools, UnitTools and DebugTools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/DebugTools.h"
#include "params/ListTools.h"
#include "params/UnitTools.h"

namespace {

using Quorvel::DebugTools;
using Quorvel::Tools::ListTools;
using Quorvel::Tools::UnitTools;
using Strings = std::vector<std::string>;

TEST(ListTools, AddUniqueAndAddRangeUniqueKeepListsFreeOfRepeats) {
    Strings list{"b"};
    ListTools::AddRangeUnique(Strings{"a", "b", "a"}, list);
    EXPECT_EQ(list, (Strings{"b", "a"}));
    ListTools::AddUnique("b", list);
    ListTools::AddUnique("c", list);
    EXPECT_EQ(list, (Strings{"b", "a", "c"}));

    // A list added into itself is unchanged.
    ListTools::AddRangeUnique(list, list);
    EXPECT_EQ(list, (Strings{"b", "a", "c"}));
}

TEST(ListTools, RemoveAllRemovesEveryEqualElement) {
    std::vector<int> numbers{1, 2, 1, 3, 1};
    ListTools::RemoveAll(1, numbers);
    EXPECT_EQ(numbers, (std::vector<int>{2, 3}));

    // The element may be one of the list's own.
    Strings list{"x", "y", "x", "x"};
    ListTools::RemoveAll(list[0], list);
    EXPECT_EQ(list, (Strings{"y"}));
}

TEST(UnitTools, MetricModifierFollowsTheActiveUnit) {
    EXPECT_EQ(UnitTools::GetMetricModifier(), 1000.0f);  // millimetres at start
    EXPECT_EQ(UnitTools::GetMetricModifier(UnitTools::Metrics::cm), 100.0f);
    EXPECT_EQ(UnitTools::GetMetricModifier(UnitTools::Metrics::m), 1.0f);
    UnitTools::SetMetricUnit(UnitTools::Metrics::cm);
    EXPECT_EQ(UnitTools::GetMetricModifier(), 100.0f);
    UnitTools::SetMetricUnit(UnitTools::Metrics::m);
    EXPECT_EQ(UnitTools::GetMetricModifier(), 1.0f);
}

TEST(UnitTools, UnitIsBackToMillimetresInEveryTest) {
    // Runs after the test above changed the unit; the reset between tests restores it.
    EXPECT_EQ(UnitTools::activeMetricsUnit, UnitTools::Metrics::mm);
    UnitTools::SetMetricUnit(UnitTools::Metrics::m);
}

TEST(DebugTools, BuildsOneMultiLineEntry) {
    DebugTools::CreateLog("first");
    DebugTools::AppendLog("a");
    DebugTools::CreateLog("Parse");  // starting again drops the previous entry
    DebugTools::AppendLog("one");
    DebugTools::AppendLog("");
    EXPECT_EQ(DebugTools::GetLogItem(), "Parse:\none\n");
}

}  // namespace
