#include "content/Noise.h"

#include <cmath>

namespace Quorvel::Content::Noise {

namespace {

int Wrap(int value, int period) {
    if (period <= 0) return value;
    const int r = value % period;
    return r < 0 ? r + period : r;
}

float Smooth(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = seed ^ 0x9E3779B9u;
    h ^= x * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h = h * 5u + 0xE6546B64u;
    h ^= y * 0xC2B2AE35u;
    h = (h << 17) | (h >> 15);
    h = h * 5u + 0x1B873593u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float Value(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const auto corner = [&](int cx, int cy) {
        return Hash01(static_cast<std::uint32_t>(Wrap(cx, periodX)), static_cast<std::uint32_t>(Wrap(cy, periodY)), seed);
    };
    const float a = corner(ix, iy);
    const float b = corner(ix + 1, iy);
    const float c = corner(ix, iy + 1);
    const float d = corner(ix + 1, iy + 1);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fractal(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * Value(x, y, periodX, periodY, seed + static_cast<std::uint32_t>(octave) * 101u);
        total += weight;
        weight *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        periodX *= 2;
        periodY *= 2;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

float Sequence::Next() { return Hash01(index_++, 0x5EEDu, seed_); }

}  // namespace Quorvel::Content::Noise
