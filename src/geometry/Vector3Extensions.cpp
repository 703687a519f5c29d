#include "geometry/Vector3Extensions.h"

#include "platform/compat/Charconv.h"

#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace Quorvel::Tools {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '-' || c == '+'; }

std::vector<std::string_view> SplitPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '(' && text[i] != ')' && text[i] != ',') continue;
        if (i > start) pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return pieces;
}

}  // namespace

bool Vector3Extensions::TryParseNumber(std::string_view text, float& value) {
    std::size_t at = 0;
    const std::size_t end = text.size();
    while (at < end && IsWhite(text[at])) ++at;
    bool negative = false;
    bool signSeen = false;
    if (at < end && IsSign(text[at])) {  // no white space may follow a leading sign
        negative = text[at] == '-';
        signSeen = true;
        ++at;
    }
    std::string digits;
    bool anyDigit = false;
    while (at < end && IsDigit(text[at])) {
        digits += text[at++];
        anyDigit = true;
    }
    if (at < end && text[at] == '.') {
        digits += text[at++];
        while (at < end && IsDigit(text[at])) {
            digits += text[at++];
            anyDigit = true;
        }
    }
    if (!anyDigit) return false;
    // Trailing part: white space and at most one sign, when none led.
    while (at < end) {
        if (IsWhite(text[at])) {
            ++at;
        } else if (!signSeen && IsSign(text[at])) {
            negative = text[at] == '-';
            signSeen = true;
            ++at;
        } else {
            return false;
        }
    }
    float parsed = 0.0f;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    const auto result = Engine::Compat::FromChars(first, last, parsed, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the float range: too large reads as infinity (a non-zero digit before the
        // point), too small as zero.
        const std::size_t point = digits.find('.');
        const bool tooLarge = digits.substr(0, point).find_first_not_of('0') != std::string::npos;
        parsed = tooLarge ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

Engine::Vector3 Vector3Extensions::Parse(std::string_view codedVector) {
    static constexpr const char* kErrors[3] = {"Position vector x translation error", "Position vector y translation error",
                                               "Position vector z translation error"};
    const std::vector<std::string_view> pieces = SplitPieces(codedVector);
    Engine::Vector3 result;
    for (int i = 0; i < 3; ++i) {
        float value = 0.0f;
        if (static_cast<std::size_t>(i) < pieces.size() && TryParseNumber(pieces[static_cast<std::size_t>(i)], value)) {
            result[i] = value;
        } else {
            Engine::Log::Info(kErrors[i]);
        }
    }
    return result;
}

}  // namespace Quorvel::Tools
