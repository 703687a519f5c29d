#pragma once
// A picture for sampling: RGBA, 8 bits per channel. Row 0 is the bottom row (texture coordinate
// v = 0), as texture coordinates count upwards; pictures stored top row first (decoded files,
// screenshots) go through SetPixelDataTopDown / GetPixelDataTopDown.
//
// SetPixelData and Resize take effect on the GPU at once; SetPixel changes only the CPU copy until
// Apply() is called.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace Engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D {
public:
    std::string name;
    // Sampler state; read by the GPU copy at each use, no Apply() needed.
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    // An opaque white picture of the given size (negative sizes count as 0).
    Texture2D(int width, int height);
    Texture2D(int width, int height, std::string textureName);
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

    // width * height * 4 bytes, bottom row first.
    const std::vector<std::uint8_t>& GetPixelData() const { return pixels_; }
    // Replaces size and pixels; false (and nothing changes) when the byte count does not match.
    bool SetPixelData(int width, int height, std::vector<std::uint8_t> rgba);
    bool SetPixelDataTopDown(int width, int height, const std::vector<std::uint8_t>& rgba);
    std::vector<std::uint8_t> GetPixelDataTopDown() const;

    // Coordinates are clamped to the picture; (0, 0) is the bottom-left pixel.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Fills every pixel with one colour (CPU copy; call Apply()).
    void Fill(const Color& color);
    // Bilinear sample at texture coordinates in 0..1 (clamped).
    Color GetPixelBilinear(float u, float v) const;
    // Sends the CPU copy to the GPU on next use.
    void Apply() { ++version_; }
    // New size, white pixels.
    void Resize(int width, int height);

    std::uint64_t GetVersion() const { return version_; }
    std::uint64_t GetId() const { return id_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace Engine
