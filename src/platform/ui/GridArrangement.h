#pragma once
// Cell placement of a grid layout, as plain arithmetic: which rectangle each of `count` children
// gets inside a rectangle, in hierarchy order.
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutTypes.h"

namespace Engine {

struct GridSettings {
    RectOffset padding;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

class GridArrangement {
public:
    // Columns and rows the grid has room for (before clamping to the number of children).
    static void CellCounts(const GridSettings& settings, const Vector2& area, int count, int& columns, int& rows);
    // The rectangle of each child inside `area` (y up), child i at index i.
    static std::vector<Rect> Arrange(const GridSettings& settings, const Rect& area, int count);
    // The size the grid wants for `count` children when it is `availableWidth` wide.
    static Vector2 PreferredSize(const GridSettings& settings, float availableWidth, float availableHeight, int count);
};

}  // namespace Engine
