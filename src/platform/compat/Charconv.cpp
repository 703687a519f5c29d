#include "platform/compat/Charconv.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace Engine::Compat {

namespace {

// A finite non-zero magnitude as decimal digits: value = d1.d2d3... x 10^exponent.
struct Digits {
    std::string digits;  // no trailing zeros, at least one digit
    int exponent = 0;
};

// printf's %e output, read as digits and exponent; the decimal point is whatever the C locale of
// the moment prints, so every character that is not a digit before the 'e' is skipped.
Digits ReadScientific(const char* text) {
    Digits result;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') result.digits += *p;
    if (*p == 'e') result.exponent = std::atoi(p + 1);
    while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
    return result;
}

// The fewest significant digits that read back as the same value. printf rounds correctly, so the
// first precision whose text reads back is the shortest, and its digits are the nearest ones.
template <typename T>
Digits ShortestDigits(T magnitude) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char text[64];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(magnitude));
        Digits candidate = ReadScientific(text);
        const std::string plain = candidate.digits.substr(0, 1) + "." + candidate.digits.substr(1) + "e" +
                                  std::to_string(candidate.exponent);
        T back{};
        fast_float::from_chars(plain.data(), plain.data() + plain.size(), back);
        if (back == magnitude) return candidate;
    }
    return ReadScientific(text);  // max_digits10 always reads back
}

std::string Scientific(const Digits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

// An integral value in fixed notation is written exactly (its digits beyond the shortest ones are
// not zeros), as the standard conversions do; printf writes exact integers.
std::string Fixed(const Digits& d, double magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (count <= d.exponent + 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Text of zero, infinities and NaNs, as the standard conversions write them; empty for the rest.
template <typename T>
std::string SpecialText(T value) {
    const char* sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return std::string(sign) + "nan";
    if (std::isinf(value)) return std::string(sign) + "inf";
    if (value == 0) return std::string(sign) + "0";
    return {};
}

enum class Notation { Plain, Scientific, Fixed };

template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value, Notation notation) {
    std::string special = SpecialText(value);
    if (!special.empty()) {
        // Zero in scientific notation keeps its exponent.
        if (value == 0 && !std::isnan(value) && notation == Notation::Scientific) special += "e+00";
        return Put(first, last, special);
    }
    const Digits digits = ShortestDigits(std::fabs(value));
    const std::string sign = std::signbit(value) ? "-" : "";
    std::string text;
    switch (notation) {
        case Notation::Scientific: text = Scientific(digits); break;
        case Notation::Fixed: text = Fixed(digits, std::fabs(value)); break;
        case Notation::Plain: {
            std::string fixed = Fixed(digits, std::fabs(value));
            std::string scientific = Scientific(digits);
            text = fixed.size() <= scientific.size() ? fixed : scientific;
            break;
        }
    }
    return Put(first, last, sign + text);
}

Notation NotationOf(std::chars_format format) {
    if (format == std::chars_format::scientific) return Notation::Scientific;
    if (format == std::chars_format::fixed) return Notation::Fixed;
    return Notation::Plain;
}

fast_float::chars_format FastFormat(std::chars_format format) {
    switch (format) {
        case std::chars_format::scientific: return fast_float::chars_format::scientific;
        case std::chars_format::fixed: return fast_float::chars_format::fixed;
        case std::chars_format::hex: return fast_float::chars_format::general;
        default: return fast_float::chars_format::general;
    }
}

// True when the number's significand (up to its exponent) has a non-zero digit.
bool HasNonZeroDigit(const char* first, const char* last) {
    for (const char* p = first; p < last && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '1' && *p <= '9') return true;
    return false;
}

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format format) {
    // fast_float, like the standard, accepts no leading '+' and no white space.
    if (format == std::chars_format::hex) return {first, std::errc::invalid_argument};
    T parsed{};
    const auto result = fast_float::from_chars(first, last, parsed, FastFormat(format));
    if (result.ec != std::errc()) return {first, result.ec};
    const char* text = *first == '-' ? first + 1 : first;
    const bool infinityText = text < result.ptr && (*text == 'i' || *text == 'I');
    const bool nanText = text < result.ptr && (*text == 'n' || *text == 'N');
    if (!infinityText && !nanText) {
        if (std::isinf(parsed) || (parsed == 0 && HasNonZeroDigit(text, result.ptr)))
            return {result.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {result.ptr, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    return Shortest(first, last, value, Notation::Plain);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    return Shortest(first, last, value, Notation::Plain);
}

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return Shortest(first, last, value, NotationOf(format));
}

std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
    return Shortest(first, last, value, NotationOf(format));
}

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    if (precision < 0) precision = 6;
    const std::string special = SpecialText(value);
    if (!special.empty() && value != 0) return Put(first, last, special);
    const char* pattern = format == std::chars_format::scientific ? "%.*e"
                          : format == std::chars_format::fixed     ? "%.*f"
                                                                   : "%.*g";
    const int length = std::snprintf(nullptr, 0, pattern, precision, value);
    if (length < 0) return {last, std::errc::value_too_large};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, precision, value);
    text.pop_back();
    // The C locale's point, whatever the process's locale prints.
    for (char& c : text)
        if (!(c >= '0' && c <= '9') && c != '-' && c != '+' && c != 'e') c = '.';
    return Put(first, last, text);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value, std::chars_format format) {
    return Parse(first, last, value, format);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value, std::chars_format format) {
    return Parse(first, last, value, format);
}

}  // namespace Engine::Compat
