#include "platform/resources/FetchResult.h"

namespace Engine {

std::string FetchResult::Text() const {
    size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

}  // namespace Engine
