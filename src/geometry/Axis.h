#pragma once
#include <cstdint>

namespace Quorvel::Enums {

enum class Axis : std::int32_t {
    X = 0,
    Y = 1,
    Z = 2,
};

}  // namespace Quorvel::Enums
