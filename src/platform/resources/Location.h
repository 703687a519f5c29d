#pragma once
// What a location text names: a local file, an entry inside a zip archive, or a web URL.
// Accepted forms:
//   /some/file, relative/file            local path, taken as written
//   file:///some/file%20name             local file URL, percent-decoded ("file://localhost/..." too)
//   /some/archive.zip!/entry/name        entry of an archive ("!" then "/" separates the two)
//   jar:file:///some/archive.zip!/entry  the same as a URL (both parts percent-decoded)
//   http://host/x, https://host/x        web URL, passed on unchanged
// Outside "jar:" URLs a "!" separates only behind an archive file: an existing regular file, or
// a missing one named *.zip, *.apk, *.jar or *.obb. Elsewhere it is an ordinary character, so
// "/data/projects/Wow!/project.xml" is a local file when "/data/projects/Wow" is not a file.
// An archive entry is normalised with RelativePath; one that climbs out of the archive ("..",
// an absolute name) makes the location invalid.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// `text` begins with `prefix`, ASCII letters of `text` compared in lower case (`prefix` is lower
// case): schemes and file extensions are case-insensitive.
inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

enum class LocationKind { Invalid = 0, LocalFile = 1, ArchiveEntry = 2, Web = 3 };

struct Location {
    LocationKind kind = LocationKind::Invalid;
    // The local file, the archive file (ArchiveEntry) or the URL (Web).
    std::string path;
    // ArchiveEntry only: the entry name inside the archive, "" for the archive's root.
    std::string entry;
    // Invalid only: why the text names nothing that can be fetched.
    std::string error;

    bool IsLocal() const { return kind == LocationKind::LocalFile || kind == LocationKind::ArchiveEntry; }

    static Location Parse(std::string_view text);

    // "%20" -> " "; a malformed escape or an escaped NUL is refused (nullopt, `error` says why).
    static std::optional<std::string> PercentDecode(std::string_view text, std::string* error = nullptr);
    // Escapes everything but letters, digits, "-._~/" so that the text can follow a URL root
    // ("!" and "%" included, which would otherwise split or escape).
    static std::string PercentEncodePath(std::string_view text);
};

}  // namespace Engine
