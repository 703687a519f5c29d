#pragma once
// Small text operations on paths and URLs shared by the file, download and extraction code.
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::IO {

class PathText {
public:
    static bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
    static bool EndsWith(std::string_view text, std::string_view suffix) {
        return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
    }

    // Replaces every occurrence of `from`, scanning left to right and never overlapping: with
    // "//" -> "/", "///" becomes "//".
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
    // Every run of "/" becomes a single "/".
    static std::string CollapseSlashes(std::string_view text);
    // The pieces between the occurrences of `separator`, empty pieces kept.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    static std::string Join(const std::vector<std::string>& pieces, std::string_view joint);

    // The part after the last "/" or "\" (the whole text when there is none).
    static std::string FileName(std::string_view path);

    // Begins with "jar:", "http://" or "https://": a package archive or a web location, which
    // cannot be checked or created on the spot.
    static bool IsArchiveOrWeb(std::string_view path);

    // A segment ("/" or "\" separated) is "..": the path would climb out of the folder it is
    // taken relative to. A control character (NUL included) counts as climbing out too: the file
    // system would read such a path otherwise than these checks do.
    static bool ClimbsOut(std::string_view path);
    // A path that stays below the folder it is joined to: not empty, not absolute (no leading "/"
    // or "\", no drive letter), not climbing out.
    static bool StaysInside(std::string_view relative);
    // One folder or file name: not empty, no "/" or "\", not "." or "..", no control character.
    static bool IsSingleName(std::string_view name);
};

}  // namespace Quorvel::IO
