#pragma once
// PNG and JPEG to and from Picture. Safe to call from any thread.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/resources/Picture.h"

namespace Engine {

enum class ImageFormat { Unknown = 0, Png = 1, Jpeg = 2 };

struct DecodedImage {
    Picture image;
    std::string error;  // empty on success
    bool Succeeded() const { return error.empty(); }
};

struct EncodedImage {
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty on success
    bool Succeeded() const { return error.empty(); }
};

class ImageCodec {
public:
    // Pictures wider or higher than this, or with more pixels than maxPixels, are refused before
    // any pixel memory is taken, so a small damaged file cannot ask for gigabytes.
    static constexpr int maxSide = 16384;
    static constexpr std::int64_t maxPixels = std::int64_t{64} * 1024 * 1024;
    static constexpr int defaultJpegQuality = 75;

    // From the file's first bytes.
    static ImageFormat DetectFormat(std::span<const std::uint8_t> bytes);

    // PNG or JPEG to RGBA (grey, palette and 16-bit pictures are converted). With
    // `flipVertically` the first row of the result is the picture's bottom row.
    static DecodedImage Decode(std::span<const std::uint8_t> bytes, bool flipVertically = false);

    // With `flipVertically` the image's last row becomes the top of the file (pixels read back from
    // a framebuffer are bottom-up).
    static EncodedImage EncodePng(const Picture& image, bool flipVertically = false);
    // `quality` from 1 (smallest) to 100 (best); values outside are clamped. JPEG has no alpha.
    static EncodedImage EncodeJpeg(const Picture& image, int quality = defaultJpegQuality, bool flipVertically = false);
};

}  // namespace Engine
