// Value texts of the plain-record XML files: what the writer spells and what the reader takes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/serialization/XmlValueText.h"

namespace {

using Engine::Xml::FloatText;
using Engine::Xml::ParseBool;
using Engine::Xml::ParseFloat;
using Engine::Xml::ParseInt;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Comparing texts rather than floats lets the table cover NaN, which equals nothing, and -0, which
// equals 0 as a number.
TEST(XmlFloatTextTest, SpellsInfinitiesAsTheFilesDoAndTheRestInRoundTripForm) {
    const struct {
        // 0.1 keeps its short spelling because that reads back to the same float. 35701.65625 is
        // expected with nine digits, although 35701.656 would read back too, and its exact tie
        // rounds up to ...6563. Exponents take a capital E, a sign and two digits.
        float value;
        const char* text;
    } cases[] = {{kInf, "INF"},   {-kInf, "-INF"},   {std::numeric_limits<float>::quiet_NaN(), "NaN"},
                 {-0.0f, "-0"},   {0.1f, "0.1"},     {1e-05f, "1E-05"},
                 {1e7f, "1E+07"}, {35701.65625f, "35701.6563"}};
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text);
}

// Every text the writer makes reads back to the very same bits (NaN aside, which has one text).
TEST(XmlFloatTextTest, WrittenTextsReadBackBitForBit) {
    // The counter is 64 bits wide because a 32-bit one could never pass 0xFFFFFFFF and the loop
    // would not end. The step samples about 107,000 patterns across both signs and all exponents.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 40009) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (std::isnan(value)) continue;
        const auto back = ParseFloat(FloatText(value));
        ASSERT_TRUE(back) << FloatText(value);
        // Comparing bits tells -0 from 0, which == on floats would let through.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), static_cast<std::uint32_t>(bits)) << FloatText(value);
    }
    const auto nan = ParseFloat("NaN");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(XmlFloatTextTest, ReadsWhatTheOtherReadersTakeAndRefusesTheRest) {
    const struct {
        const char* text;
        // nullopt marks a text that must be refused. Too small and too large differ: 1E-60 and
        // 1E-400 read as 0, while 1E+39 and 1E+400 are refused. 3.4028236E+38 lies just past the
        // point where rounding would still give the largest float.
        std::optional<float> value;
    } cases[] = {
        {"0.1", 0.1f},           {" 2.5 ", 2.5f},      {"\n\t-3\r\n", -3.0f}, {"+4", 4.0f},
        {".5", 0.5f},            {"5.", 5.0f},         {"1e-05", 1e-05f},     {"1E+07", 1e7f},
        {"-0", -0.0f},           {"INF", kInf},        {"-INF", -kInf},       {"Infinity", kInf},
        {"-Infinity", -kInf},    {"3.40282347E+38", std::numeric_limits<float>::max()},
        {"1.401298E-45", std::numeric_limits<float>::denorm_min()},
        {"1E-60", 0.0f},         {"1E-400", 0.0f},
        {"inf", std::nullopt},   {"nan", std::nullopt}, {"1,5", std::nullopt}, {"", std::nullopt},
        {"  ", std::nullopt},    {"1E+39", std::nullopt}, {"3.4028236E+38", std::nullopt},
        {"1E+400", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt}, {".", std::nullopt},
        {"--1", std::nullopt},   {"+-1", std::nullopt}, {"1 2", std::nullopt}, {"+INF", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto value = ParseFloat(c.text);
        // Both sides must agree on having a value before either is dereferenced below.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (value) EXPECT_EQ(std::bit_cast<std::uint32_t>(*value), std::bit_cast<std::uint32_t>(*c.value)) << c.text;
    }
    EXPECT_TRUE(std::signbit(*ParseFloat("-0")));
}

TEST(XmlValueTextTest, IntegersAndBooleans) {
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseInt(" +7 "), 7);
    // One more than the largest 32-bit integer, so it is refused, not wrapped.
    EXPECT_EQ(ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInt("1.0"), std::nullopt);
    EXPECT_EQ(ParseInt("++1"), std::nullopt);
    EXPECT_EQ(ParseInt(""), std::nullopt);
    // The minimum is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    EXPECT_EQ(Engine::Xml::IntText(-2147483647 - 1), "-2147483648");

    EXPECT_EQ(ParseBool("true"), true);
    EXPECT_EQ(ParseBool(" 0 "), false);
    EXPECT_EQ(ParseBool("1"), true);
    // A parsed false is a present value, distinct from the nullopt of a refused text.
    EXPECT_EQ(ParseBool("false"), false);
    EXPECT_EQ(ParseBool("True"), std::nullopt);
    EXPECT_EQ(ParseBool(""), std::nullopt);
}

}  // namespace
