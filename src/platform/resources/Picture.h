#pragma once
// A picture in memory: RGBA, 8 bits per channel, rows one after the other, the first row at the
// top (unless it was decoded or is meant to be encoded with a vertical flip).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    static constexpr int channels = 4;

    Picture() = default;
    Picture(int imageWidth, int imageHeight)
        : width(imageWidth), height(imageHeight),
          pixels(static_cast<std::size_t>(imageWidth > 0 ? imageWidth : 0) * static_cast<std::size_t>(imageHeight > 0 ? imageHeight : 0) * channels) {}

    bool IsEmpty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // True when the pixel buffer matches the size.
    bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
    }
    std::uint8_t* Pixel(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels; }
    const std::uint8_t* Pixel(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels; }

    // Swaps the rows top to bottom.
    void FlipVertically();
};

}  // namespace Engine
