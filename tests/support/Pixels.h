#pragma once
// Pixels of RGBA pictures as the tests read them: GPU read-backs and decoded files both store the
// top row first, while screen coordinates count from the bottom-left corner.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Color.h"
#include "platform/resources/Picture.h"

namespace TestSupport {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// The pixel in column x, row yFromTop of `width`-wide RGBA rows stored top row first; both are
// clamped into the picture.
inline Pixel PixelFromTop(const std::vector<std::uint8_t>& topDown, int width, int x, int yFromTop) {
    const int height = width > 0 ? static_cast<int>(topDown.size() / (static_cast<std::size_t>(width) * 4)) : 0;
    if (height == 0) return {};
    x = std::clamp(x, 0, width - 1);
    yFromTop = std::clamp(yFromTop, 0, height - 1);
    const std::uint8_t* p = topDown.data() + (static_cast<std::size_t>(yFromTop) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The pixel at screen coordinates (origin bottom-left) of the same rows.
inline Pixel PixelFromBottom(const std::vector<std::uint8_t>& topDown, int width, int height, int x, int y) {
    return PixelFromTop(topDown, width, x, height - 1 - std::clamp(y, 0, height - 1));
}

inline Pixel PixelFromTop(const Engine::Picture& picture, int x, int yFromTop) {
    return PixelFromTop(picture.pixels, picture.width, x, yFromTop);
}

inline Pixel PixelFromBottom(const Engine::Picture& picture, int x, int y) {
    return PixelFromBottom(picture.pixels, picture.width, picture.height, x, y);
}

// Red, green and blue each within `tolerance` steps (of 255) of the colour's.
inline bool Near(const Pixel& pixel, const Engine::Color& color, int tolerance) {
    const auto step = [](float channel) { return static_cast<int>(std::lround(channel * 255)); };
    return std::abs(pixel.r - step(color.r)) <= tolerance && std::abs(pixel.g - step(color.g)) <= tolerance &&
           std::abs(pixel.b - step(color.b)) <= tolerance;
}

}  // namespace TestSupport
