/*
 * Checks a folder name byte by byte and returns the first problem found, or an empty text when
 * there is none.
 */
#include "project/ProjectName.h"

namespace Configurator::ProjectName {

std::string Problem(std::string_view name) {
    // Also true for an empty name, so front() below has a character to read.
    if (name.find_first_not_of(" \t") == std::string_view::npos) return "the name is empty";
    if (name.front() == '.') return "the name starts with a dot";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\') return "the name holds a path separator";
        if (c < 0x20 || c == 0x7F) return "the name holds a control character";
        // U+0080 to U+009F, the C1 controls.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(name[i + 1]) >= 0x80)
            return "the name holds a control character";
    }
    return {};
}

}  // namespace Configurator::ProjectName
