#include "io/PathText.h"

namespace Quorvel::IO {

std::string PathText::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        result.append(text.substr(start, at - start));
        result.append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string PathText::CollapseSlashes(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '/' || result.empty() || result.back() != '/') result += c;
    return result;
}

std::vector<std::string> PathText::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string PathText::Join(const std::vector<std::string>& pieces, std::string_view joint) {
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) result.append(joint);
        result.append(pieces[i]);
    }
    return result;
}

std::string PathText::FileName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool PathText::IsArchiveOrWeb(std::string_view path) {
    return StartsWith(path, "jar:") || StartsWith(path, "http://") || StartsWith(path, "https://");
}

bool PathText::ClimbsOut(std::string_view path) {
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool PathText::StaysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
    const bool driveLetter = relative.size() >= 2 && relative[1] == ':' &&
                             ((relative[0] >= 'A' && relative[0] <= 'Z') || (relative[0] >= 'a' && relative[0] <= 'z'));
    return !driveLetter && !ClimbsOut(relative);
}

bool PathText::IsSingleName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || ClimbsOut(name)) return false;
    return name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace Quorvel::IO
