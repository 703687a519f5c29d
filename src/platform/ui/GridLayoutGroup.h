#pragma once
// Places the children in a grid of equal cells (GridArrangement.h); each child gets the cell's
// size and is anchored at the grid's top-left corner.
#include "platform/math/Rect.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    GridSettings GetSettings() const;
    void ApplyLayout() override;
    // The size the grid needs for its present children at its present width.
    Vector2 GetPreferredSize() const;
};

}  // namespace Engine
