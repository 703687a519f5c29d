// Product description files are shipped and fetched by URL. Feeds the description reader with
// arbitrary bytes and checks, for everything that reads as a description:
//  - our writing of it reads back to the same dump;
//  - our writing is a fixed point (read + write again gives the same bytes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "project/XProductFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetDefaultSinkEnabled(false);
        return true;
    }();
    (void)quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = Configuration::XProduct::LoadFromText(text);
    if (!read.product) return 0;

    const std::string dump = read.product->Dump();
    const std::string written = read.product->ToText();
    const auto reread = Configuration::XProduct::LoadFromText(written);
    if (!reread.product) std::abort();
    if (reread.product->Dump() != dump) std::abort();
    if (reread.product->ToText() != written) std::abort();
    return 0;
}
