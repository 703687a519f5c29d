/*
 * Rounds a float on its shortest decimal digits instead of its binary value: print, cut the digit
 * string, carry by hand, then parse the result back.
 */
#include "platform/math/Mathf.h"

#include "platform/compat/Charconv.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace Engine {

float Mathf::RoundTo(float value, int decimals) {
    if (!std::isfinite(value) || value == 0.0f) return value;
    // Bounds the count so that adding the exponent below cannot overflow an int.
    decimals = Clamp(decimals, -38, 45);

    // Shortest round-trip form, "d.ddddde[+-]xx": the digits a reader of the value sees.
    char buffer[64];
    const auto written = Engine::Compat::ToChars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, written.ptr);
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::stoi(text.substr(ePos + 1));

    // Digit i carries the place value 10^(exponent - i); keep those at or above 10^-decimals.
    const int keep = exponent + decimals + 1;
    if (keep >= static_cast<int>(digits.size())) return value;

    // With no digit kept, "0" stands in so that a round-up has something to increment: 7 at -1
    // decimals becomes "1e1", which is 10.
    std::string kept = keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : std::string("0");
    bool roundUp = false;
    // A negative keep means the value is below a tenth of the rounding step, so it goes to zero.
    if (keep >= 0) {
        const char next = digits[static_cast<std::size_t>(keep)];
        bool restNonZero = false;
        for (std::size_t i = static_cast<std::size_t>(keep) + 1; i < digits.size(); ++i)
            restNonZero = restNonZero || digits[i] != '0';
        const bool lastOdd = ((kept.back() - '0') & 1) != 0;
        // 2.675 at 2 decimals keeps "267" and sees a bare 5; the 7 is odd, so it becomes 268e-2.
        roundUp = next > '5' || (next == '5' && (restNonZero || lastOdd));
    }
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        // All nines carried over: 9.96 at 1 decimal goes from "99" to "100", read as 100e-1.
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(i)];
    }

    const std::string rounded = kept + "e" + std::to_string(-decimals);
    float result = 0.0f;
    Engine::Compat::FromChars(rounded.data(), rounded.data() + rounded.size(), result);
    // The digits came from the absolute value, so the sign returns here; a negative value that
    // rounds to zero gives -0.
    return value < 0.0f ? -result : result;
}

}  // namespace Engine
