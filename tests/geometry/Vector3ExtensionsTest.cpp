#include "geometry/Vector3Extensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

using Engine::Vector3;
using Quorvel::Tools::Vector3Extensions;

struct ParseCase {
    const char* text;
    Vector3 expected;
    std::vector<std::string> errors;  // info lines, in order
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsThreePiecesAndLogsTheUnreadable) {
    Engine::Log::Capture log;
    const ParseCase& c = GetParam();
    const Vector3 parsed = Vector3Extensions::Parse(c.text);
    EXPECT_EQ(parsed.x, c.expected.x);
    EXPECT_EQ(parsed.y, c.expected.y);
    EXPECT_EQ(parsed.z, c.expected.z);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, Engine::Log::Level::Info);
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, c.errors);
}

const std::string kX = "Position vector x translation error";
const std::string kY = "Position vector y translation error";
const std::string kZ = "Position vector z translation error";

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTest,
    testing::Values(ParseCase{"(0.5,1,-2)", {0.5f, 1, -2}, {}}, ParseCase{"(0.5, 1, -2.25)", {0.5f, 1, -2.25f}, {}},
                    ParseCase{"(1.5 ,\t2 ,3 )", {1.5f, 2, 3}, {}},
                    // A blank run before "(" is the first piece: it reads as 0 and the numbers shift.
                    ParseCase{" (1, 2, 3)", {0, 1, 2}, {kX}},
                    ParseCase{"(+1, 2-, 3 -)", {1, -2, -3}, {}}, ParseCase{"(.5, 5., -.25)", {0.5f, 5, -0.25f}, {}},
                    ParseCase{"(1e3, a, 3)", {0, 0, 3}, {kX, kY}}, ParseCase{"(1,2)", {1, 2, 0}, {kZ}},
                    ParseCase{"", {0, 0, 0}, {kX, kY, kZ}}, ParseCase{"((1,,2),3)", {1, 2, 3}, {}},
                    ParseCase{"(- 1, -+2, 1.2.3)", {0, 0, 0}, {kX, kY, kZ}}, ParseCase{"(1,2,3,4)", {1, 2, 3}, {}},
                    ParseCase{"1;2;3", {0, 0, 0}, {kX, kY, kZ}}));

TEST(Vector3ExtensionsTest, DecimalPointWhateverTheLocale) {
    float value = 0;
    ASSERT_TRUE(Vector3Extensions::TryParseNumber("  -1234.5678 ", value));
    EXPECT_FLOAT_EQ(value, -1234.5678f);
    EXPECT_FALSE(Vector3Extensions::TryParseNumber("1,5", value));
    EXPECT_FALSE(Vector3Extensions::TryParseNumber("-", value));
    EXPECT_FALSE(Vector3Extensions::TryParseNumber(".", value));
    ASSERT_TRUE(Vector3Extensions::TryParseNumber("1" + std::string(60, '0'), value));
    EXPECT_EQ(value, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(Vector3Extensions::TryParseNumber("0." + std::string(60, '0') + "1", value));
    EXPECT_EQ(value, 0.0f);
}

}  // namespace
