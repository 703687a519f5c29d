// Photos are outside input: any bytes must give a picture or an error text, never a crash, a
// read out of bounds or a picture whose buffer does not match its size.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/resources/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const Engine::ImageInfo info = Engine::ImageCodec::ReadInfo(bytes);
    // Pictures the bounds allow may still be large; the fuzzer looks at the small ones.
    if (!info.Succeeded() || static_cast<std::int64_t>(info.width) * info.height > 4 * 1024 * 1024) return 0;
    const Engine::DecodedImage full = Engine::ImageCodec::Decode(bytes);
    if (full.Succeeded() && (!full.image.IsValid() || full.image.width != info.width || full.image.height != info.height)) std::abort();
    const Engine::DecodedImage fitted = Engine::ImageCodec::DecodeFitting(bytes, 37);
    if (fitted.Succeeded()) {
        const bool unchanged = fitted.image.width == info.width && fitted.image.height == info.height;
        if (!fitted.image.IsValid() || (!unchanged && std::max(fitted.image.width, fitted.image.height) != 37)) std::abort();
    }
    return 0;
}
