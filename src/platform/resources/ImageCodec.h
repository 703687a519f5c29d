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

// What a file's header announces, read without decoding any pixel.
struct ImageInfo {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
    std::string error;  // empty when the header is readable and the size within the bounds
    bool Succeeded() const { return error.empty(); }
};

class ImageCodec {
public:
    // Pictures wider or higher than this, or with more pixels than maxPixels, are refused from
    // their header, before any pixel memory is taken, so a small damaged or hostile file cannot
    // ask for gigabytes.
    static constexpr int maxSide = 12000;
    static constexpr std::int64_t maxPixels = std::int64_t{100} * 1000 * 1000;
    static constexpr int defaultJpegQuality = 75;

    // From the file's first bytes.
    static ImageFormat DetectFormat(std::span<const std::uint8_t> bytes);

    // The format and size from the header; an error for unreadable headers and sizes beyond the
    // bounds above.
    static ImageInfo ReadInfo(std::span<const std::uint8_t> bytes);

    // PNG or JPEG to RGBA (grey, palette and 16-bit pictures are converted). With
    // `flipVertically` the first row of the result is the picture's bottom row. A truncated file
    // is an error, never a half-grey picture.
    static DecodedImage Decode(std::span<const std::uint8_t> bytes, bool flipVertically = false);

    // Like Decode, but a picture whose larger side exceeds `largestSide` comes out scaled so that
    // its larger side is exactly `largestSide` (the other side rounded). JPEG files are decoded
    // at a reduced size directly, which costs a fraction of a full decode.
    static DecodedImage DecodeFitting(std::span<const std::uint8_t> bytes, int largestSide);

    // With `flipVertically` the image's last row becomes the top of the file (pixels read back from
    // a framebuffer are bottom-up). A picture whose every alpha is 255 is written as RGB.
    static EncodedImage EncodePng(const Picture& image, bool flipVertically = false);
    // `quality` from 1 (smallest) to 100 (best); values outside are clamped. JPEG has no alpha.
    static EncodedImage EncodeJpeg(const Picture& image, int quality = defaultJpegQuality, bool flipVertically = false);

    // The size a picture of width x height takes when its larger side is brought down to
    // `largestSide` (unchanged when it already fits).
    static void FittingSize(int width, int height, int largestSide, int& fitWidth, int& fitHeight);
    // Empty when width x height is within the bounds, else the reason.
    static std::string CheckBounds(int width, int height);
};

}  // namespace Engine
