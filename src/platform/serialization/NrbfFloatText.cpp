#include "platform/serialization/NrbfFloatText.h"

#include "platform/compat/Charconv.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace Engine::Nrbf {
namespace {

// The exact decimal expansion of a float has at most 112 significant digits (denormals).
constexpr int kExactDigits = 120;

struct Decimal {
    char digits[kExactDigits + 2] = {};
    int count = 0;     // significant digits
    int exponent = 0;  // value = 0.d1 d2 ... x 10^(exponent + 1), i.e. d1.d2... x 10^exponent
};

Decimal ExactDigits(float magnitude) {
    char text[kExactDigits + 16];
    const auto result = Engine::Compat::ToChars(text, text + sizeof text, static_cast<double>(magnitude),
                                      std::chars_format::scientific, kExactDigits);
    Decimal decimal;
    const char* p = text;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p != '.') decimal.digits[decimal.count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    decimal.exponent = exponent;
    return decimal;
}

// The first `precision` digits of `exact`, rounded half away from zero, trailing zeros dropped.
Decimal Round(const Decimal& exact, int precision) {
    Decimal rounded;
    rounded.exponent = exact.exponent;
    for (int i = 0; i < precision; ++i) rounded.digits[i] = exact.digits[i];
    rounded.count = precision;
    if (exact.digits[precision] >= '5') {
        int i = precision - 1;
        while (i >= 0 && rounded.digits[i] == '9') rounded.digits[i--] = '0';
        if (i >= 0) {
            ++rounded.digits[i];
        } else {
            // 9.99... rounds up to 10.0...: one more decade.
            rounded.digits[0] = '1';
            for (int k = 1; k < precision; ++k) rounded.digits[k] = '0';
            ++rounded.exponent;
        }
    }
    while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') --rounded.count;
    return rounded;
}

std::string Compose(const Decimal& d, int precision, bool negative) {
    std::string text = negative ? "-" : "";
    const int e = d.exponent;
    if (e < -4 || e >= precision) {
        text += d.digits[0];
        if (d.count > 1) {
            text += '.';
            text.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
        }
        text += 'E';
        text += e < 0 ? '-' : '+';
        const int magnitude = e < 0 ? -e : e;
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (e >= 0) {
        for (int i = 0; i <= e; ++i) text += i < d.count ? d.digits[i] : '0';
        if (d.count > e + 1) {
            text += '.';
            text.append(d.digits + e + 1, static_cast<std::size_t>(d.count - e - 1));
        }
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-e - 1), '0');
        text.append(d.digits, static_cast<std::size_t>(d.count));
    }
    return text;
}

bool ReadsBackAs(const std::string& text, float value) {
    float back = 0.0f;
    const auto result = Engine::Compat::FromChars(text.data(), text.data() + text.size(), back);
    return result.ec == std::errc() && back == value;
}

}  // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    const bool negative = std::signbit(value);
    const Decimal exact = ExactDigits(std::fabs(value));
    std::string text = Compose(Round(exact, 7), 7, negative);
    if (ReadsBackAs(text, value)) return text;
    return Compose(Round(exact, 9), 9, negative);
}

}  // namespace Engine::Nrbf
