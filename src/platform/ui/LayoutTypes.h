#pragma once
// Small value types shared by the layout components.
#include <cstdint>

#include "platform/math/Vector2.h"

namespace Engine {

// Nine reference points of a rectangle, rows from the top.
enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Horizontal place of an anchor: 0 left, 0.5 centre, 1 right.
inline float AnchorFractionX(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
// Vertical place of an anchor measured downwards: 0 top, 0.5 middle, 1 bottom.
inline float AnchorFractionDown(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

// Inner margins in interface units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
};

enum class GridCorner : std::int32_t {
    UpperLeft = 0,
    UpperRight = 1,
    LowerLeft = 2,
    LowerRight = 3,
};

enum class GridAxis : std::int32_t {
    Horizontal = 0,  // fill a row, then the next row
    Vertical = 1,    // fill a column, then the next column
};

enum class GridConstraint : std::int32_t {
    Flexible = 0,          // as many cells per row and column as fit
    FixedColumnCount = 1,
    FixedRowCount = 2,
};

}  // namespace Engine
