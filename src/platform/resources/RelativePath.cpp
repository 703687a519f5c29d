#include "platform/resources/RelativePath.h"

namespace Engine {

namespace {
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

std::optional<std::string> RelativePath::Normalize(std::string_view path, std::string* error) {
    if (path.find('\0') != std::string_view::npos) {
        SetError(error, "path holds a NUL character");
        return std::nullopt;
    }
    if (!path.empty() && IsSeparator(path.front())) {
        SetError(error, "absolute path");
        return std::nullopt;
    }
    std::string result;
    size_t start = 0;
    bool first = true;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string_view segment = path.substr(start, end - start);
        const bool drive = segment.size() >= 2 && segment[1] == ':' &&
                           ((segment[0] >= 'A' && segment[0] <= 'Z') || (segment[0] >= 'a' && segment[0] <= 'z'));
        if (first && (drive || (!segment.empty() && segment.back() == ':'))) {
            // "C:", "C:x" or "file:" in front: a drive or a scheme, never a name below a root.
            SetError(error, "absolute path");
            return std::nullopt;
        }
        if (!segment.empty() && segment != ".") first = false;
        if (segment == "..") {
            SetError(error, "path climbs out of its root");
            return std::nullopt;
        }
        if (!segment.empty() && segment != ".") {
            if (!result.empty()) result += '/';
            result.append(segment);
        }
        start = end + 1;
    }
    return result;
}

std::string RelativePath::Join(std::string_view root, std::string_view relative) {
    const bool rootIsSlash = !root.empty() && root.find_first_not_of('/') == std::string_view::npos;
    while (!root.empty() && root.back() == '/') root.remove_suffix(1);
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    if (root.empty() && !rootIsSlash) return std::string(relative);
    std::string result(root);
    result += '/';
    result.append(relative);
    return result;
}

}  // namespace Engine
