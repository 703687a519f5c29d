#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "project/records/RecordText.h"

namespace {

using Configurator::RecordText;

struct FloatCase {
    float value;
    const char* text;
};

class FloatText : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, WritesTheShortestTextAndReadsItBack) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(RecordText::FormatFloat(c.value), c.text);
    const auto back = RecordText::ParseFloat(c.text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::signbit(*back), std::signbit(c.value));
    EXPECT_EQ(*back, c.value);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatText,
                         testing::Values(FloatCase{0.0f, "0"}, FloatCase{-0.0f, "-0"}, FloatCase{1.5f, "1.5"},
                                         FloatCase{-2.25f, "-2.25"}, FloatCase{0.1f, "0.1"}, FloatCase{1e-05f, "1e-05"},
                                         FloatCase{3500.0f, "3500"}, FloatCase{std::numeric_limits<float>::max(), "3.4028235e+38"},
                                         FloatCase{std::numeric_limits<float>::infinity(), "inf"},
                                         FloatCase{-std::numeric_limits<float>::infinity(), "-inf"}));

TEST(FloatText, NotANumberReadsBackAsNotANumber) {
    EXPECT_EQ(RecordText::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "nan");
    const auto back = RecordText::ParseFloat("nan");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(std::isnan(*back));
}

TEST(FloatText, EveryDigitOfARoundTripFloatSurvives) {
    for (const float value : {0.3333333f, 123456.79f, 1.0000001f, 7.0e-39f, -8.589973e9f}) {
        const auto back = RecordText::ParseFloat(RecordText::FormatFloat(value));
        ASSERT_TRUE(back.has_value()) << RecordText::FormatFloat(value);
        EXPECT_EQ(*back, value);
    }
}

struct ListCase {
    const char* text;
    std::size_t count;
    bool readable;
    std::vector<float> values;
};

class ListText : public testing::TestWithParam<ListCase> {};

TEST_P(ListText, ReadsOnlyWholeBracketedLists) {
    const ListCase& c = GetParam();
    const auto values = RecordText::ParseList(c.text, c.count);
    ASSERT_EQ(values.has_value(), c.readable) << c.text;
    if (c.readable) {
        EXPECT_EQ(*values, c.values);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ListText,
    testing::Values(ListCase{"[1, 2, 3]", 3, true, {1, 2, 3}}, ListCase{"  [1,2,3]\n", 3, true, {1, 2, 3}},
                    ListCase{"[ -1.5 ,  2 , 0.25 ]", 3, true, {-1.5f, 2, 0.25f}}, ListCase{"[1, 2]", 3, false, {}},
                    ListCase{"[1, 2, 3, 4]", 3, false, {}}, ListCase{"(1, 2, 3)", 3, false, {}},
                    ListCase{"[1, 2, 3", 3, false, {}}, ListCase{"[1, , 3]", 3, false, {}},
                    ListCase{"[1, 2, x]", 3, false, {}}, ListCase{"[1,5, 2, 3]", 3, false, {}},
                    ListCase{"[1e40, 2, 3]", 3, false, {}}, ListCase{"[]", 0, false, {}}, ListCase{"", 2, false, {}}));

TEST(ListText, WritesCommaAndBlankBetweenNumbers) {
    EXPECT_EQ(RecordText::FormatList({1.0f, -0.5f, 2.0f}), "[1, -0.5, 2]");
    EXPECT_EQ(RecordText::FormatList({}), "[]");
}

}  // namespace
