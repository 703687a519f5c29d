#pragma once
// Relative paths below a root (an archive, the resources folder, a storage root). A path that
// would leave its root is refused rather than clamped, so a bad name never reaches a file outside.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class RelativePath {
public:
    // The path with "/" separators, "." and empty segments dropped, and no leading or trailing "/".
    // Refused (nullopt, `error` says why) when a segment is "..", the path is absolute ("/x",
    // "\\x", "C:/x"), or it holds a NUL character. A backslash counts as a separator so that names
    // written on other systems are checked the same way. The empty path is the root itself ("").
    static std::optional<std::string> Normalize(std::string_view path, std::string* error = nullptr);

    // Joins a root and a relative path with exactly one "/"; an empty root gives the relative path.
    static std::string Join(std::string_view root, std::string_view relative);
};

}  // namespace Engine
