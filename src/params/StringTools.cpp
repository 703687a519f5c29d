#include "params/StringTools.h"

#include <array>

namespace Quorvel::Tools {

namespace {

// UTF-8 encodings of the White_Space code points.
constexpr std::array<std::string_view, 25> kWhiteSpace = {
    " ", "\t", "\n", "\v", "\f", "\r",
    "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

std::size_t LeadingWhiteSpace(std::string_view text) {
    for (std::string_view space : kWhiteSpace)
        if (text.starts_with(space)) return space.size();
    return 0;
}

// Lead bytes are never continuation bytes, so a suffix match is a whole code point in valid UTF-8.
std::size_t TrailingWhiteSpace(std::string_view text) {
    for (std::string_view space : kWhiteSpace)
        if (text.ends_with(space)) return space.size();
    return 0;
}

}  // namespace

std::string_view StringTools::TrimWhiteSpace(std::string_view text) {
    while (std::size_t n = LeadingWhiteSpace(text)) text.remove_prefix(n);
    while (std::size_t n = TrailingWhiteSpace(text)) text.remove_suffix(n);
    return text;
}

StringTools::StringTest StringTools::GetStringTest(std::string_view searchPattern, std::string& stringValue) {
    if (searchPattern == "*") {
        stringValue = "*";
        return StringTest::All;
    }
    if (searchPattern.find('*') != std::string_view::npos) {
        stringValue.clear();
        for (char c : searchPattern)
            if (c != '*') stringValue.push_back(c);
        const bool starts = searchPattern.front() == '*';
        const bool ends = searchPattern.back() == '*';
        if (starts && ends) return StringTest::Contains;
        if (starts) return StringTest::EndsWith;
        if (ends) return StringTest::StartsWith;
        return StringTest::None;
    }
    stringValue = std::string(searchPattern);
    return searchPattern.empty() ? StringTest::None : StringTest::Exactly;
}

bool StringTools::TestString(std::string_view baseString, StringTest searchTest, std::string_view searchValue) {
    const std::string_view b = TrimWhiteSpace(baseString);
    const std::string_view s = TrimWhiteSpace(searchValue);
    switch (searchTest) {
        case StringTest::StartsWith: return b.starts_with(s);
        case StringTest::EndsWith: return b.ends_with(s);
        case StringTest::Contains: return b.find(s) != std::string_view::npos;
        case StringTest::Exactly: return b == s;
        case StringTest::Empty: return b.empty();
        case StringTest::NotEmpty: return !b.empty();
        case StringTest::None:
        case StringTest::All: return true;
    }
    return true;
}

bool StringTools::HasPattern(std::string_view valueToCheck, std::string_view searchPattern) {
    std::string text;
    const StringTest test = GetStringTest(searchPattern, text);
    return TestString(valueToCheck, test, text);
}

std::string StringTools::RemoveAccents(std::string_view baseString) {
    std::string result;
    result.reserve(baseString.size());
    for (std::size_t i = 0; i < baseString.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(baseString[i]);
        if (i + 1 < baseString.size()) {
            const unsigned char next = static_cast<unsigned char>(baseString[i + 1]);
            const char* replacement = nullptr;
            if (c == 0xC3) {
                switch (next) {
                    case 0x89: case 0x88: case 0xA9: case 0xA8: case 0xAA: case 0xAB:  // É È é è ê ë
                    case 0x80: case 0xA0:                                              // À à
                        replacement = "e";
                        break;
                    case 0xAE: case 0xAF: replacement = "i"; break;  // î ï
                    case 0x87: case 0xA7: replacement = "c"; break;  // Ç ç
                    case 0x99: replacement = "u"; break;             // Ù
                    default: break;
                }
            } else if (c == 0xC5 && next == 0x93) {
                replacement = "oe";  // œ
            }
            if (replacement) {
                result += replacement;
                ++i;
                continue;
            }
        }
        result.push_back(static_cast<char>(c));
    }
    return result;
}

std::string StringTools::RemoveSpaces(std::string_view baseString) {
    std::string result;
    result.reserve(baseString.size());
    for (char c : baseString)
        if (c != ' ') result.push_back(c);
    return result;
}

}  // namespace Quorvel::Tools
