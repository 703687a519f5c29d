// Paths handed to downloads and file presets come from outside (catalogue rows, configuration
// records, project names). Whatever they hold, normalisation only ever removes slashes, leaves
// no doubled slash behind an archive separator, and the name checks agree with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/Download.h"
#include "io/PathText.h"

namespace {

using Quorvel::IO::PathText;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string normalized = Download::NormalizePath(text);
    Check(normalized.size() <= text.size());
    // Only "/" are removed: the other characters keep their order.
    std::string kept;
    std::string keptInput;
    for (char c : normalized)
        if (c != '/') kept += c;
    for (char c : text)
        if (c != '/') keptInput += c;
    Check(kept == keptInput);
    const auto pieces = PathText::Split(normalized, "!");
    for (size_t i = 1; i < pieces.size(); ++i) Check(pieces[i].find("//") == std::string::npos);
    Check(PathText::Join(PathText::Split(text, "!"), "!") == text);

    // A single name never climbs out, and never holds a separator.
    if (PathText::IsSingleName(text)) {
        Check(!PathText::ClimbsOut(text));
        Check(text.find('/') == std::string_view::npos && text.find('\\') == std::string_view::npos);
    }
    return 0;
}
