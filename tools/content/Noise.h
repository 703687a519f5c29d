#pragma once
// Deterministic, tileable noise for the painters. Everything is computed from integer hashes,
// so a seed gives the same pattern on every machine; no library random generator is used.
// Lattice coordinates wrap at the given periods, so noise sampled over [0, period) tiles.
#include <cstdint>

namespace Quorvel::Content::Noise {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// Uniform in [0, 1).
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// Smooth value noise in [0, 1) at lattice coordinates (x, y), wrapping at (periodX, periodY).
float Value(float x, float y, int periodX, int periodY, std::uint32_t seed);
// Sum of octaves: each doubles the frequency and the periods and halves the weight; in [0, 1).
float Fractal(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed);

// A small sequence of uniform numbers from a seed (for layouts: stone widths, leaf places).
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : seed_(seed) {}
    float Next();  // [0, 1)
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t seed_;
    std::uint32_t index_ = 0;
};

}  // namespace Quorvel::Content::Noise
