#pragma once
// The reference of AdjustSize: the same thirteen members and numbers as Alignment.
#include <cstdint>

namespace Quorvel::Enums {

enum class Reference : std::int32_t {
    xLeft = 0,
    xCenter = 1,
    xRight = 2,
    OnTheSpot = 3,
    yTop = 4,
    yMiddle = 5,
    yBottom = 6,
    zFront = 7,
    zBack = 8,
    zMiddle = 9,
    xSize = 10,
    ySize = 11,
    zSize = 12,
};

}  // namespace Quorvel::Enums
