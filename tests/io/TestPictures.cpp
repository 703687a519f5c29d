#include "TestPictures.h"

#include <algorithm>

#include "platform/resources/ImageCodec.h"

namespace IoTest {

std::string PngBytes(int width, int height, int grey) {
    Engine::Picture image(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), static_cast<std::uint8_t>(grey));
    const auto png = Engine::ImageCodec::EncodePng(image);
    return std::string(png.bytes.begin(), png.bytes.end());
}

}  // namespace IoTest
