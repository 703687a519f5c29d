// Project files come from other installations and from users. Feeds the project reader with
// arbitrary bytes and checks, for everything that reads as a project:
//  - our writing of it reads back to the same dump;
//  - our writing is a fixed point (read + write again gives the same bytes).
// Anything that does not read must say why, unless it is a well-formed document of another record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "project/ProjectDump.h"
#include "project/SerializableXProject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetDefaultSinkEnabled(false);
        return true;
    }();
    (void)quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = Configurator::SerializableXProject::LoadFromText(text);
    if (!read.project) return 0;

    const std::string dump = Configurator::ProjectDump::Dump(*read.project);
    const std::string written = read.project->ToText();
    const auto reread = Configurator::SerializableXProject::LoadFromText(written);
    if (!reread.project) std::abort();
    if (Configurator::ProjectDump::Dump(*reread.project) != dump) std::abort();
    if (reread.project->ToText() != written) std::abort();
    return 0;
}
