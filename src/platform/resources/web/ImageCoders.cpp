// The browser build's coders: the stb implementations its dependency prefix compiles (no
// libjpeg-turbo there).
#include "platform/resources/ImageCodec.h"
#include "platform/resources/PictureScaler.h"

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

ImageInfo ImageCodec::ReadInfo(std::span<const std::uint8_t> bytes) {
    ImageInfo info;
    info.format = DetectFormat(bytes);
    if (bytes.empty()) {
        info.error = "no data";
    } else if (info.format == ImageFormat::Unknown) {
        info.error = "not a PNG or JPEG file";
    } else if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        info.error = "file too large";
    } else {
        int channelsInFile = 0;
        if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &info.width, &info.height, &channelsInFile)) {
            info.error = stbi_failure_reason();
        } else {
            info.error = CheckBounds(info.width, info.height);
        }
    }
    return info;
}

DecodedImage ImageCodec::DecodeFitting(std::span<const std::uint8_t> bytes, int largestSide) {
    DecodedImage result = Decode(bytes);
    if (!result.Succeeded()) return result;
    int width = 0;
    int height = 0;
    FittingSize(result.image.width, result.image.height, largestSide, width, height);
    if (width != result.image.width || height != result.image.height) result.image = ScalePictureDown(result.image, width, height);
    return result;
}

DecodedImage ImageCodec::Decode(std::span<const std::uint8_t> bytes, bool flipVertically) {
    DecodedImage result;
    const ImageInfo info = ReadInfo(bytes);
    if (!info.Succeeded()) {
        result.error = "Cannot decode image: " + info.error;
        return result;
    }
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    const int length = static_cast<int>(bytes.size());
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
