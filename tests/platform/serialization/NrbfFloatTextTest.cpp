// The runtime's round-trip float text, as the mesh-data dumps print it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "platform/serialization/NrbfFloatText.h"

namespace {

struct Spelling {
    float value;
    const char* text;
};

void PrintTo(const Spelling& spelling, std::ostream* out) { *out << spelling.text; }

class FloatTextTest : public testing::TestWithParam<Spelling> {};

TEST_P(FloatTextTest, Spells) { EXPECT_EQ(Engine::Nrbf::FloatText(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Runtime, FloatTextTest,
    testing::Values(Spelling{0.0f, "0"}, Spelling{-0.0f, "-0"}, Spelling{0.1f, "0.1"}, Spelling{-2.5f, "-2.5"},
                    // 7 digits read back; below 1E-04 the exponent form starts.
                    Spelling{0.0001f, "0.0001"}, Spelling{1e-05f, "1E-05"}, Spelling{-2.5e-05f, "-2.5E-05"},
                    // 9 digits when 7 do not read back.
                    Spelling{1.0f / 3.0f, "0.333333343"}, Spelling{0.225000009f, "0.225000009"},
                    Spelling{123456.789f, "123456.789"}, Spelling{16777216.0f, "16777216"},
                    Spelling{12345678.0f, "12345678"}, Spelling{123456789.0f, "123456792"},
                    // From 1E+07 with 7 digits and from 1E+09 with 9.
                    Spelling{9999999.0f, "9999999"}, Spelling{1e7f, "1E+07"}, Spelling{1.5e15f, "1.5E+15"},
                    Spelling{1.23456791e11f, "1.23456791E+11"}, Spelling{1e20f, "1E+20"},
                    Spelling{std::numeric_limits<float>::max(), "3.40282347E+38"},
                    Spelling{std::numeric_limits<float>::min(), "1.17549435E-38"},
                    Spelling{std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
                    Spelling{-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
                    // Ties round away from zero: 35701.65625 is exactly half way at 9 digits.
                    Spelling{35701.65625f, "35701.6563"}, Spelling{-35701.65625f, "-35701.6563"},
                    Spelling{99999.99f, "99999.99"},
                    Spelling{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                    Spelling{std::bit_cast<float>(std::uint32_t{0xFFC00000}), "NaN"},
                    Spelling{std::numeric_limits<float>::infinity(), "Infinity"},
                    Spelling{-std::numeric_limits<float>::infinity(), "-Infinity"}));

}  // namespace
