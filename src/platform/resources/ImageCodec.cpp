#include "platform/resources/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

std::string CheckEncodable(const Picture& image, int maxSideOfFormat) {
    if (image.width <= 0 || image.height <= 0) return "Cannot encode an empty image";
    if (!image.IsValid()) return "Cannot encode an image whose pixel buffer does not match its size";
    if (image.width > maxSideOfFormat || image.height > maxSideOfFormat) return "Picture too large to encode";
    return {};
}

const std::uint8_t* RowsForEncoding(const Picture& image, bool flipVertically, Picture& flipped) {
    if (!flipVertically) return image.pixels.data();
    flipped = image;
    flipped.FlipVertically();
    return flipped.pixels.data();
}

}  // namespace

ImageFormat ImageCodec::DetectFormat(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

DecodedImage ImageCodec::Decode(std::span<const std::uint8_t> bytes, bool flipVertically) {
    DecodedImage result;
    if (bytes.empty()) {
        result.error = "Cannot decode image: no data";
        return result;
    }
    if (DetectFormat(bytes) == ImageFormat::Unknown) {
        result.error = "Cannot decode image: not a PNG or JPEG file";
        return result;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        result.error = "Cannot decode image: file too large";
        return result;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channelsInFile)) {
        result.error = std::string("Cannot decode image: ") + stbi_failure_reason();
        return result;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide ||
        static_cast<std::int64_t>(width) * height > maxPixels) {
        result.error = "Cannot decode image: " + std::to_string(width) + "x" + std::to_string(height) + " is larger than allowed";
        return result;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channelsInFile, Picture::channels);
    if (!pixels) {
        result.error = std::string("Cannot decode image: ") + stbi_failure_reason();
        return result;
    }
    result.image.width = width;
    result.image.height = height;
    result.image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * Picture::channels);
    stbi_image_free(pixels);
    if (flipVertically) result.image.FlipVertically();
    return result;
}

EncodedImage ImageCodec::EncodePng(const Picture& image, bool flipVertically) {
    EncodedImage result;
    result.error = CheckEncodable(image, INT_MAX / Picture::channels);
    if (!result.error.empty()) return result;
    Picture flipped;
    const std::uint8_t* rows = RowsForEncoding(image, flipVertically, flipped);
    if (!stbi_write_png_to_func(AppendBytes, &result.bytes, image.width, image.height, Picture::channels, rows,
                                image.width * Picture::channels)) {
        result.bytes.clear();
        result.error = "Cannot encode PNG";
    }
    return result;
}

EncodedImage ImageCodec::EncodeJpeg(const Picture& image, int quality, bool flipVertically) {
    EncodedImage result;
    result.error = CheckEncodable(image, 65535);
    if (!result.error.empty()) return result;
    Picture flipped;
    const std::uint8_t* rows = RowsForEncoding(image, flipVertically, flipped);
    if (!stbi_write_jpg_to_func(AppendBytes, &result.bytes, image.width, image.height, Picture::channels, rows,
                                std::clamp(quality, 1, 100))) {
        result.bytes.clear();
        result.error = "Cannot encode JPEG";
    }
    return result;
}

}  // namespace Engine
