// Location texts and archive entry names come from outside (catalogue rows, configuration files,
// archive directories). Whatever they hold, a parsed archive entry must stay inside its archive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/resources/Location.h"
#include "platform/resources/RelativePath.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckContained(const std::string& name) {
    Check(name.empty() || (name.front() != '/' && name.back() != '/'));
    Check(name.find('\\') == std::string::npos);
    Check(name.find('\0') == std::string::npos);
    Check(name.find("//") == std::string::npos);
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view segment(name.data() + start, end - start);
        Check(segment != ".." && segment != ".");
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto normalized = Engine::RelativePath::Normalize(text)) {
        CheckContained(*normalized);
        auto again = Engine::RelativePath::Normalize(*normalized);
        Check(again && *again == *normalized);
    }

    const Engine::Location location = Engine::Location::Parse(text);
    Check(location.kind == Engine::LocationKind::Invalid ? !location.error.empty() : location.error.empty());
    if (location.kind == Engine::LocationKind::ArchiveEntry) {
        Check(!location.path.empty());
        CheckContained(location.entry);
    }

    if (text.find('\0') == std::string_view::npos) {
        const std::string encoded = Engine::Location::PercentEncodePath(text);
        auto decoded = Engine::Location::PercentDecode(encoded);
        Check(decoded && *decoded == text);
    }
    return 0;
}
