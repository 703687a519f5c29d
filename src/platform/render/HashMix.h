#pragma once
// Small hash steps for the digests that tell whether a depth map or a picture must be drawn
// again: values mixed in one after the other, floats by their bits.
#include <cstdint>
#include <cstring>

namespace Engine::HashMix {

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

inline std::uint64_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A well spread 64-bit value of `h`, so that sums of several stay apart.
inline std::uint64_t Finalize(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

}  // namespace Engine::HashMix
