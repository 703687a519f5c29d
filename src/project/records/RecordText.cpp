#include "project/records/RecordText.h"

#include "platform/compat/Charconv.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Configurator {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string RecordText::FormatFloat(float value) {
    if (std::isnan(value)) return "nan";
    char buffer[64];
    const auto result = Engine::Compat::ToChars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return "nan";
    return std::string(buffer, result.ptr);
}

std::string RecordText::FormatList(const std::vector<float>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += FormatFloat(values[i]);
    }
    text += "]";
    return text;
}

std::optional<float> RecordText::ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto result = Engine::Compat::FromChars(first, last, value, std::chars_format::general);
    // Values beyond the float range are refused as well as text that is not one whole number.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

std::optional<std::vector<float>> RecordText::ParseList(std::string_view text, std::size_t count) {
    text = TrimBlanks(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::vector<float> values;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::optional<float> value = ParseFloat(text.substr(0, comma));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (values.size() > count) return std::nullopt;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

}  // namespace Configurator
