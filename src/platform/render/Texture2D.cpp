#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/ResourceId.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace {
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}
size_t ByteCount(int width, int height) {
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
}
}  // namespace

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, std::string()) {}

Texture2D::Texture2D(int width, int height, std::string textureName)
    : name(std::move(textureName)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(ByteCount(width, height), 255),
      id_(NextResourceId()) {}

Texture2D::Texture2D(const Texture2D& other)
    : name(other.name),
      wrapMode(other.wrapMode),
      filterMode(other.filterMode),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      id_(NextResourceId()) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this == &other) return *this;
    name = other.name;
    wrapMode = other.wrapMode;
    filterMode = other.filterMode;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    ++version_;
    return *this;
}

bool Texture2D::SetPixelData(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != ByteCount(width, height)) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

bool Texture2D::SetPixelDataTopDown(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width < 0 || height < 0 || rgba.size() != ByteCount(width, height)) return false;
    std::vector<std::uint8_t> flipped(rgba.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row, rgba.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return SetPixelData(width, height, std::move(flipped));
}

std::vector<std::uint8_t> Texture2D::GetPixelDataTopDown() const {
    std::vector<std::uint8_t> flipped(pixels_.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row, pixels_.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
    return flipped;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::Clear();
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    const std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

void Texture2D::Fill(const Color& color) {
    const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(pixels_.data() + i, bytes, 4);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::Clear();
    // Pixel centres sit at (i + 0.5) / size.
    const float fx = Mathf::Clamp01(u) * width_ - 0.5f, fy = Mathf::Clamp01(v) * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0), c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    auto mix = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    return mix(mix(c00, c10, tx), mix(c01, c11, tx), ty);
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(ByteCount(width_, height_), 255);
    ++version_;
}

}  // namespace Engine
