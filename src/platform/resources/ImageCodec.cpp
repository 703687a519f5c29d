#include "platform/resources/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

ImageFormat ImageCodec::DetectFormat(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::string ImageCodec::CheckBounds(int width, int height) {
    if (width <= 0 || height <= 0) return "the picture has no pixels";
    if (width > maxSide || height > maxSide || static_cast<std::int64_t>(width) * height > maxPixels) {
        return std::to_string(width) + "x" + std::to_string(height) + " is larger than allowed (" + std::to_string(maxSide) +
               " pixels a side, " + std::to_string(maxPixels / 1000000) + " megapixels)";
    }
    return {};
}

void ImageCodec::FittingSize(int width, int height, int largestSide, int& fitWidth, int& fitHeight) {
    fitWidth = width;
    fitHeight = height;
    const int larger = std::max(width, height);
    if (largestSide <= 0 || larger <= largestSide) return;
    const double factor = static_cast<double>(largestSide) / larger;
    if (width >= height) {
        fitWidth = largestSide;
        fitHeight = std::max(1, static_cast<int>(std::lround(height * factor)));
    } else {
        fitHeight = largestSide;
        fitWidth = std::max(1, static_cast<int>(std::lround(width * factor)));
    }
}

}  // namespace Engine
