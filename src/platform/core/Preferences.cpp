#include "platform/core/Preferences.h"

#include "platform/compat/Charconv.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <variant>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace Engine {

namespace {

using Value = std::variant<std::string, int, float>;

struct Store {
    std::filesystem::path folder;
    std::map<std::string, Value> values;
};

Store& GetStore() {
    static Store store;
    return store;
}

const bool registered = StaticState::Register([] { GetStore() = Store(); });

// File layout: a header line, one line per value ("s", "i" or "f", tab, key, tab, value) with
// backslash escapes for the backslash, tab, line breaks and other control bytes, then "end".
// The closing line tells a complete file from a cut one.
constexpr const char* header = "quorvel-preferences 1";
constexpr const char* footer = "end";

std::string Escape(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\x";
                    out += digits[byte >> 4];
                    out += digits[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                if (i + 2 >= text.size()) return false;
                const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
                if (high < 0 || low < 0) return false;
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

std::string FormatValue(const Value& value) {
    char buffer[64];
    if (const int* i = std::get_if<int>(&value)) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *i);
        return std::string(buffer, result.ptr);
    }
    if (const float* f = std::get_if<float>(&value)) {
        // Shortest text that reads back as the same float, with a decimal point in any locale.
        const auto result = Engine::Compat::ToChars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, result.ptr);
    }
    return Escape(std::get<std::string>(value));
}

std::string Serialize(const std::map<std::string, Value>& values) {
    std::string text = std::string(header) + "\n";
    for (const auto& [key, value] : values) {
        const char kind = std::holds_alternative<std::string>(value) ? 's' : std::holds_alternative<int>(value) ? 'i' : 'f';
        text += kind;
        text += '\t';
        text += Escape(key);
        text += '\t';
        text += FormatValue(value);
        text += '\n';
    }
    text += footer;
    text += '\n';
    return text;
}

bool ParseLine(std::string_view line, std::map<std::string, Value>& values) {
    const size_t first = line.find('\t');
    if (first != 1) return false;
    const size_t second = line.find('\t', 2);
    if (second == std::string_view::npos) return false;
    std::string key;
    if (!Unescape(line.substr(2, second - 2), key)) return false;
    const std::string_view raw = line.substr(second + 1);
    const char* begin = raw.data();
    const char* end = raw.data() + raw.size();
    switch (line[0]) {
        case 's': {
            std::string text;
            if (!Unescape(raw, text)) return false;
            values[key] = std::move(text);
            return true;
        }
        case 'i': {
            int number = 0;
            const auto result = std::from_chars(begin, end, number);
            if (result.ec != std::errc() || result.ptr != end) return false;
            values[key] = number;
            return true;
        }
        case 'f': {
            float number = 0.0f;
            const auto result = Engine::Compat::FromChars(begin, end, number);
            if (result.ec != std::errc() || result.ptr != end) return false;
            values[key] = number;
            return true;
        }
        default: return false;
    }
}

bool Parse(const std::string& text, std::map<std::string, Value>& values) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != header) return false;
    bool ended = false;
    while (std::getline(lines, line)) {
        if (ended) return false;  // nothing may follow the closing line
        if (line == footer) {
            ended = true;
            continue;
        }
        if (!ParseLine(line, values)) return false;
    }
    return ended;
}

}  // namespace

bool Preferences::Open(const std::filesystem::path& folder) {
    Store& store = GetStore();
    store.folder = folder;
    store.values.clear();
    const std::filesystem::path path = folder / fileName;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return true;
    if (!std::filesystem::is_regular_file(status)) {
        const char* what = std::filesystem::is_directory(status) ? "a folder" : "not a regular file";
        Log::Warning("Preferences: " + path.string() + " is " + what + "; starting with no stored values");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Preferences: " + path.string() + " cannot be read (" + std::generic_category().message(errno) +
                     "); starting with no stored values");
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::map<std::string, Value> values;
    if (!Parse(content.str(), values)) {
        Log::Warning("Preferences: " + path.string() + " is damaged; starting with no stored values");
        return false;
    }
    store.values = std::move(values);
    return true;
}

const std::filesystem::path& Preferences::GetFolder() { return GetStore().folder; }

void Preferences::SetString(const std::string& key, const std::string& value) { GetStore().values[key] = value; }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = GetStore().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { GetStore().values[key] = value; }

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const auto& values = GetStore().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

void Preferences::SetFloat(const std::string& key, float value) { GetStore().values[key] = value; }

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const auto& values = GetStore().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* number = std::get_if<float>(&it->second);
    return number ? *number : defaultValue;
}

bool Preferences::HasKey(const std::string& key) { return GetStore().values.count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) { GetStore().values.erase(key); }

void Preferences::DeleteAll() { GetStore().values.clear(); }

bool Preferences::Save() {
    const Store& store = GetStore();
    if (store.folder.empty()) {
        Log::Warning("Preferences: no folder is open; nothing was saved");
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(store.folder, ignored);
    const std::filesystem::path path = store.folder / fileName;
    // Every save has its own temporary file, renamed over the old one: of two savers (a second
    // copy of the application, a script beside it) the last complete save wins.
    std::string error;
    if (!WriteFileAtomic(path.string(), Serialize(store.values), &error)) {
        Log::Error("Preferences: cannot save " + path.string() + " (" + error + "); the stored values were not saved");
        return false;
    }
    return true;
}

}  // namespace Engine
