// The browser build's float conversions must write and read exactly what the desktop's C++ library
// does: every case is checked against std::to_chars / std::from_chars here.
#include "platform/compat/Charconv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::Compat::FromChars;
using Engine::Compat::ToChars;

// The reference side of each comparison. 128 characters are ample for the plain form, which picks
// the shorter of fixed and scientific notation: the longest double needs 24, as in
// -1.7976931348623157e+308.
template <typename T>
std::string StdText(T value) {
    char buffer[128];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
// Besides returning the text, this records a failure when ToChars gives an error code, so a
// caller's comparison is not the only thing that can catch it.
template <typename T>
std::string OurText(T value) {
    char buffer[128];
    const auto result = ToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}
template <typename T>
std::string StdText(T value, std::chars_format format) {
    // Fixed notation writes out all zeros, so this buffer must be larger: the maximum double has
    // 309 digits before the point, and 5e-324 takes 326 characters (0, the point, 323 zeros and
    // the 5).
    char buffer[512];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr);
}
// The error code is not looked at here. A failed conversion shows up only as text that differs
// from StdText.
template <typename T>
std::string OurText(T value, std::chars_format format) {
    char buffer[512];
    return std::string(buffer, ToChars(buffer, buffer + sizeof buffer, value, format).ptr);
}

// Values where shortest-digit algorithms tend to differ: signed zeros, the smallest subnormal and
// normal, powers of ten around the switch of notation, and ties. 1e23 lies exactly halfway between
// two doubles, and 9007199254740993 is 2^53 + 1, which a double cannot hold and which rounds to
// 9007199254740992.
const std::vector<double> kDoubles = {
    0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 10.0, 100.0, 1200.0, 1e5, 1e15, 1e16,
    1e17, 1e21, 1e22, 1e23, 123456789012345680000.0, 1e-4, 1e-5, 1e-7, 0.001, 123.456, 9.999999999999999e22,
    5e-324, 2.2250738585072014e-308, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), 4503599627370496.0, 9007199254740993.0, 0.30000000000000004,
    1.7976931348623157e308, 2.5, 1e100, 1.5e-300, 299792458.0, 6.02214076e23};

TEST(CompatCharconv, WritesWhatTheStandardLibraryWrites) {
    for (double value : kDoubles) {
        // Comparing text rather than numbers lets NaN be checked, and tells -0 from 0, which
        // compare equal as numbers.
        EXPECT_EQ(OurText(value), StdText(value)) << value;
        EXPECT_EQ(OurText(value, std::chars_format::scientific), StdText(value, std::chars_format::scientific)) << value;
        EXPECT_EQ(OurText(value, std::chars_format::fixed), StdText(value, std::chars_format::fixed)) << value;
        // A float needs its own shortest digits: 0.1 as a float must be written 0.1, although
        // widened to double it would read 0.10000000149011612.
        const float single = static_cast<float>(value);
        EXPECT_EQ(OurText(single), StdText(single)) << single;
        EXPECT_EQ(OurText(single, std::chars_format::scientific), StdText(single, std::chars_format::scientific)) << single;
    }
}

TEST(CompatCharconv, WritesRandomValuesLikeTheStandardLibraryAndReadsThemBack) {
    // The fixed seed and the standard's exact definition of this generator give the same values on
    // every run, so the index in a failure message identifies the case.
    std::mt19937_64 random(24);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value;
        // Random bits instead of random numbers spread the values over all exponents, subnormals
        // and infinities included. The float below takes the upper 32 bits of the same draw.
        std::memcpy(&value, &bits, sizeof value);
        float single;
        const auto singleBits = static_cast<std::uint32_t>(bits >> 32);
        std::memcpy(&single, &singleBits, sizeof single);
        // NaN is left out because it never equals itself, so the read-back check would fail even
        // for a correct conversion.
        if (!std::isnan(value)) {
            const std::string text = OurText(value);
            ASSERT_EQ(text, StdText(value)) << i;
            double back = 0;
            ASSERT_EQ(FromChars(text.data(), text.data() + text.size(), back).ec, std::errc()) << text;
            // Shortest text must still identify the value exactly, hence plain equality without a
            // tolerance. The sign of a zero is covered by the text comparison above.
            ASSERT_EQ(back, value) << text;
        }
        if (!std::isnan(single)) {
            const std::string text = OurText(single);
            ASSERT_EQ(text, StdText(single)) << i;
            float back = 0;
            ASSERT_EQ(FromChars(text.data(), text.data() + text.size(), back).ec, std::errc()) << text;
            ASSERT_EQ(back, single) << text;
        }
    }
}

TEST(CompatCharconv, WritesGivenPrecisionsLikeTheStandardLibrary) {
    for (double value : kDoubles)
        for (int precision : {0, 1, 3, 9, 17, 60})
            for (auto format : {std::chars_format::scientific, std::chars_format::fixed, std::chars_format::general}) {
                // The longest result, the maximum double in fixed notation with precision 60, has
                // 309 + 1 + 60 = 370 characters.
                char ours[1024], theirs[1024];
                const auto a = ToChars(ours, ours + sizeof ours, value, format, precision);
                const auto b = std::to_chars(theirs, theirs + sizeof theirs, value, format, precision);
                EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << value << " " << precision;
            }
}

TEST(CompatCharconv, WritesAPointUnderACommaLocale) {
    // The name is copied into a string because a later setlocale call may overwrite the text
    // behind the returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) GTEST_SKIP() << "no fr_FR.UTF-8 locale";
    const std::string shortest = OurText(2.5);
    char buffer[64];
    const std::string precise(buffer, ToChars(buffer, buffer + sizeof buffer, 2.5, std::chars_format::fixed, 2).ptr);
    // The locale belongs to the whole process, so it is put back before the checks, and later
    // tests do not inherit the comma.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(shortest, "2.5");
    EXPECT_EQ(precise, "2.50");
}

TEST(CompatCharconv, ReportsATooSmallBuffer) {
    char buffer[4];
    // 123.456 needs seven characters and the buffer has four. As with std::to_chars, the error
    // comes with a pointer to the end of the buffer.
    const auto result = ToChars(buffer, buffer + sizeof buffer, 123.456);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

struct ReadCase {
    const char* text;
    std::chars_format format;
};

TEST(CompatCharconv, ReadsWhatTheStandardLibraryReads) {
    // Accepted, partly read and refused inputs. "-0.25e2x" gives -25 and stops at the x, "0x10"
    // gives 0 and stops at the x, a leading plus or space is invalid, and "1.5" is invalid as
    // scientific because that format requires an exponent. "3.4e39" fits a double but overflows a
    // float.
    const ReadCase cases[] = {
        {"1.5", std::chars_format::general}, {"-0.25e2x", std::chars_format::general}, {"+1", std::chars_format::general},
        {" 1", std::chars_format::general}, {"", std::chars_format::general}, {"abc", std::chars_format::general},
        {"1e400", std::chars_format::general}, {"-1e400", std::chars_format::general}, {"1e-400", std::chars_format::general},
        {"0e-400", std::chars_format::general}, {"inf", std::chars_format::general}, {"-infinity", std::chars_format::general},
        {"nan", std::chars_format::general}, {"1.5e3", std::chars_format::fixed}, {"1.5", std::chars_format::scientific},
        {"1.5e3", std::chars_format::scientific}, {".5", std::chars_format::general}, {"5.", std::chars_format::general},
        {"1,5", std::chars_format::general}, {"0x10", std::chars_format::general}, {"12e", std::chars_format::general},
        {"3.4e39", std::chars_format::general}, {"0.000000000000000000000000000000000000000000001", std::chars_format::general}};
    for (const ReadCase& c : cases) {
        const char* last = c.text + std::strlen(c.text);
        // Both results start at the same value that no case contains, so a difference in whether a
        // failed read leaves the number untouched is also noticed.
        double ours = 7.0, theirs = 7.0;
        const auto a = FromChars(c.text, last, ours, c.format);
        const auto b = std::from_chars(c.text, last, theirs, c.format);
        EXPECT_EQ(a.ec, b.ec) << c.text;
        EXPECT_EQ(a.ptr, b.ptr) << c.text;
        // When the library reads NaN, only the error code and the end position can be compared.
        if (!std::isnan(theirs)) {
            EXPECT_EQ(ours, theirs) << c.text;
        }
        float oursSingle = 7.0f, theirsSingle = 7.0f;
        const auto fa = FromChars(c.text, last, oursSingle, c.format);
        const auto fb = std::from_chars(c.text, last, theirsSingle, c.format);
        EXPECT_EQ(fa.ec, fb.ec) << c.text;
        EXPECT_EQ(fa.ptr, fb.ptr) << c.text;
        if (!std::isnan(theirsSingle)) {
            EXPECT_EQ(oursSingle, theirsSingle) << c.text;
        }
    }
}

}  // namespace
