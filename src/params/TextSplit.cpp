#include "params/TextSplit.h"

namespace Quorvel::Tools {

std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> SplitAtAny(std::string_view text, const std::vector<std::string>& separators) {
    std::vector<std::string> pieces;
    std::size_t pieceStart = 0;
    std::size_t position = 0;
    auto flush = [&](std::size_t end) {
        if (end > pieceStart) pieces.emplace_back(text.substr(pieceStart, end - pieceStart));
    };
    while (position < text.size()) {
        std::size_t matched = 0;
        for (const std::string& separator : separators) {
            if (!separator.empty() && text.substr(position).starts_with(separator)) {
                matched = separator.size();
                break;
            }
        }
        if (matched == 0) {
            ++position;
            continue;
        }
        flush(position);
        position += matched;
        pieceStart = position;
    }
    flush(text.size());
    return pieces;
}

}  // namespace Quorvel::Tools
