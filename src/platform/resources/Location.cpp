#include "platform/resources/Location.h"

#include <sys/stat.h>

#include "platform/resources/RelativePath.h"

namespace Engine {

namespace {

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

bool IsArchiveSeparatorAt(std::string_view text, size_t i) {
    return text[i] == '!' && (i + 1 == text.size() || text[i + 1] == '/');
}

// The first "!" followed by "/" or by the end of the text.
size_t FindArchiveSeparator(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsArchiveSeparatorAt(text, i)) return i;
    }
    return std::string_view::npos;
}

bool HasArchiveExtension(std::string_view file) {
    const size_t slash = file.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    for (const std::string_view extension : {".zip", ".apk", ".jar", ".obb"}) {
        if (name.size() > extension.size() && StartsWithNoCase(name.substr(name.size() - extension.size()), extension))
            return true;
    }
    return false;
}

// Whether the text before a "!" names an archive file: an existing regular file (whatever its
// name), or, when nothing is there, a name with an archive extension (so that a missing archive
// reads as one and fails as one). Anything else there (a folder, or a missing "Wow") makes the
// "!" an ordinary character of a file or folder name.
bool NamesArchive(const std::string& file) {
    if (file.empty()) return true;  // "!/x": an entry of no archive, refused as such later
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) return S_ISREG(info.st_mode);
    return HasArchiveExtension(file);
}

// The "!" that separates the archive from the entry in a plain path or a "file:" URL (`decode`):
// the first "!" followed by "/" or the end whose text before it names an archive.
size_t FindArchiveSeparatorOnDisk(std::string_view raw, bool decode) {
    for (size_t i = 0; i < raw.size(); ++i) {
        if (!IsArchiveSeparatorAt(raw, i)) continue;
        std::optional<std::string> file = decode ? Location::PercentDecode(raw.substr(0, i)) : std::string(raw.substr(0, i));
        if (file && file->find('\0') == std::string::npos && NamesArchive(*file)) return i;
    }
    return std::string_view::npos;
}

// Splits a path (raw, still percent-encoded when `decode`) into a local file or an archive entry.
// In a "jar:" URL (`archiveForm`) the first "!" is the separator, as the form demands; elsewhere
// only a "!" behind an archive file is, so that "Wow!" can name a folder.
Location FromPath(std::string_view raw, bool decode, bool archiveForm) {
    std::string error;
    const size_t bang = archiveForm ? FindArchiveSeparator(raw) : FindArchiveSeparatorOnDisk(raw, decode);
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
        return FromPath(*path, true, true);
    }
    if (StartsWithNoCase(text, "file:")) {
        auto path = FileUrlPath(text, &error);
        if (!path) return Invalid(error);
        return FromPath(*path, true, false);
    }
    if (HasUrlScheme(text)) return Invalid("unsupported URL scheme");
    return FromPath(text, false, false);
}

}  // namespace Engine
