#include "platform/resources/Location.h"

#include "platform/resources/RelativePath.h"

namespace Engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "scheme://" with a scheme of letters, digits, "+", "-" or "." (starting with a letter).
bool HasUrlScheme(std::string_view text) {
    const size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other)) return false;
    }
    return true;
}

Location Invalid(std::string error) {
    Location location;
    location.error = std::move(error);
    return location;
}

// The first "!" followed by "/" or by the end of the text.
size_t FindArchiveSeparator(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '!' && (i + 1 == text.size() || text[i + 1] == '/')) return i;
    }
    return std::string_view::npos;
}

// Splits a path (raw, still percent-encoded when `decode`) into a local file or an archive entry.
Location FromPath(std::string_view raw, bool decode) {
    std::string error;
    const size_t bang = FindArchiveSeparator(raw);
    std::string_view filePart = bang == std::string_view::npos ? raw : raw.substr(0, bang);
    std::string file(filePart);
    if (decode) {
        auto decoded = Location::PercentDecode(filePart, &error);
        if (!decoded) return Invalid(error);
        file = std::move(*decoded);
    }
    if (file.empty()) return Invalid("empty file path");
    if (file.find('\0') != std::string::npos) return Invalid("path holds a NUL character");

    Location location;
    location.path = std::move(file);
    if (bang == std::string_view::npos) {
        location.kind = LocationKind::LocalFile;
        return location;
    }
    // Exactly one "/" after "!" belongs to the separator; a second one makes an absolute name.
    std::string_view entryPart = raw.substr(bang + 1);
    if (!entryPart.empty()) entryPart.remove_prefix(1);
    std::string entry(entryPart);
    if (decode) {
        auto decoded = Location::PercentDecode(entryPart, &error);
        if (!decoded) return Invalid(error);
        entry = std::move(*decoded);
    }
    auto normalized = RelativePath::Normalize(entry, &error);
    if (!normalized) return Invalid("archive entry \"" + entry + "\" refused: " + error);
    location.kind = LocationKind::ArchiveEntry;
    location.entry = std::move(*normalized);
    return location;
}

// The path part of a "file:" URL: "file:///p", "file://localhost/p" and "file:/p" give "/p".
std::optional<std::string_view> FileUrlPath(std::string_view url, std::string* error) {
    std::string_view rest = url.substr(5);  // behind "file:"
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) {
            *error = "file URL names another host";
            return std::nullopt;
        }
        if (slash == std::string_view::npos) {
            *error = "file URL without a path";
            return std::nullopt;
        }
        return rest.substr(slash);
    }
    if (rest.empty()) {
        *error = "file URL without a path";
        return std::nullopt;
    }
    return rest;
}

}  // namespace

std::optional<std::string> Location::PercentDecode(std::string_view text, std::string* error) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        const int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            if (error) *error = "malformed percent escape";
            return std::nullopt;
        }
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') {
            if (error) *error = "path holds a NUL character";
            return std::nullopt;
        }
        result += c;
        i += 2;
    }
    return result;
}

std::string Location::PercentEncodePath(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            result += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            result += '%';
            result += hex[byte >> 4];
            result += hex[byte & 15];
        }
    }
    return result;
}

Location Location::Parse(std::string_view text) {
    if (text.empty()) return Invalid("empty location");
    if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://")) {
        Location location;
        location.kind = LocationKind::Web;
        location.path = std::string(text);
        return location;
    }
    std::string error;
    if (StartsWithNoCase(text, "jar:")) {
        const std::string_view inner = text.substr(4);
        if (!StartsWithNoCase(inner, "file:")) return Invalid("jar URL without a file URL inside");
        if (FindArchiveSeparator(inner) == std::string_view::npos) return Invalid("jar URL without \"!\"");
        auto path = FileUrlPath(inner, &error);
        if (!path) return Invalid(error);
        return FromPath(*path, true);
    }
    if (StartsWithNoCase(text, "file:")) {
        auto path = FileUrlPath(text, &error);
        if (!path) return Invalid(error);
        return FromPath(*path, true);
    }
    if (HasUrlScheme(text)) return Invalid("unsupported URL scheme");
    return FromPath(text, false);
}

}  // namespace Engine
