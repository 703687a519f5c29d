#pragma once
// How a material lets the background through.
#include <cstdint>
#include <string_view>

namespace Quorvel::Enums {

enum class BlendMode : std::int32_t { Opaque = 0, Cutout = 1, Transparent = 2, UnChanged = 3 };

// The member of that exact name; std::invalid_argument for any other text.
BlendMode ParseBlendMode(std::string_view name);

}  // namespace Quorvel::Enums
