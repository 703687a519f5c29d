/*
 * Converts floats, 32-bit integers and booleans to text and back for XML values. Each parser trims
 * blanks at both ends and then requires the whole remainder to be one value. Anything else gives
 * an empty optional, so a caller can tell bad text from a real zero or false. Floats take the
 * longest path: special names first, then the sign, then a grammar check, and only then the
 * numeric conversion.
 */
#include "platform/serialization/XmlValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/compat/Charconv.h"
#include "platform/serialization/NrbfFloatText.h"

namespace Engine::Xml {
namespace {

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsXmlBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// digits [ "." digits ] [ ("e" | "E") [sign] digits ], with at least one digit before the exponent.
bool IsPlainNumber(std::string_view text) {
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
    }
    // A lone "." or "e5" stops here, while "5." and ".5" both pass because the digits on either
    // side of the point are counted together.
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

bool HasNegativeExponent(std::string_view text) {
    const auto e = text.find_first_of("eE");
    return e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
}

}  // namespace

std::string FloatText(float value) {
    // Only the infinities are spelled here; NaN and finite values keep the text that
    // Nrbf::FloatText gives them.
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    return Nrbf::FloatText(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "INF" || text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-INF" || text == "-Infinity") return -std::numeric_limits<float>::infinity();
    bool negative = false;
    // The sign comes off before the grammar check, which accepts none, so "+-5" is refused. It is
    // put back on the result, so "-0" gives negative zero.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!IsPlainNumber(text)) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    float value = 0.0f;
    auto result = Compat::FromChars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a float reads as zero or the nearest denormal; too large is refused.
        double wide = 0.0;
        // The wider type tells the two kinds of range error apart: 1e-42 reads as a double below 1
        // and is narrowed, while 1e39 reads as a large double and is refused.
        const auto wideResult = Compat::FromChars(first, last, wide);
        if (wideResult.ec == std::errc() && std::fabs(wide) < 1.0) {
            // 1e-400 is out of range even for a double, so the exponent's sign decides: it becomes
            // zero, while 1e400 is refused.
            value = static_cast<float>(wide);
        } else if (wideResult.ec == std::errc::result_out_of_range && HasNegativeExponent(text)) {
            value = 0.0f;
        } else {
            return std::nullopt;
        }
        // Marks the text as fully read without error, so that the rescued value passes the final
        // check below.
        result.ptr = last;
        result.ec = std::errc();
    }
    if (result.ec != std::errc() || result.ptr != last || std::isinf(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string IntText(std::int32_t value) { return std::to_string(value); }

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars reads a leading '-' but not a '+', so one plus is dropped first: "+7" gives
    // 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops before the end and 2147483648 does not fit 32 bits; both are refused rather than
    // cut short.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

}  // namespace Engine::Xml
