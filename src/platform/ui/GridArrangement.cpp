#include "platform/ui/GridArrangement.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// How many cells of `cell` separated by `spacing` fit into `room`; at least one.
int Fit(float room, float cell, float spacing) {
    const float step = cell + spacing;
    if (step <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / step)));
}
}  // namespace

void GridArrangement::CellCounts(const GridSettings& s, const Vector2& area, int count, int& columns, int& rows) {
    const int fixed = std::max(1, s.constraintCount);
    switch (s.constraint) {
        case GridConstraint::FixedColumnCount:
            columns = fixed;
            rows = std::max(1, CeilDiv(count, columns));
            break;
        case GridConstraint::FixedRowCount:
            rows = fixed;
            columns = std::max(1, CeilDiv(count, rows));
            break;
        case GridConstraint::Flexible:
        default:
            columns = Fit(area.x - s.padding.Horizontal(), s.cellSize.x, s.spacing.x);
            rows = Fit(area.y - s.padding.Vertical(), s.cellSize.y, s.spacing.y);
            break;
    }
}

std::vector<Rect> GridArrangement::Arrange(const GridSettings& s, const Rect& area, int count) {
    std::vector<Rect> cells;
    if (count <= 0) return cells;
    int columns = 1, rows = 1;
    CellCounts(s, area.size(), count, columns, rows);

    // Cells along the axis filled first, and the grid actually used.
    int perLine = 1, usedColumns = 1, usedRows = 1;
    if (s.startAxis == GridAxis::Horizontal) {
        perLine = columns;
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }

    const Vector2 required{usedColumns * s.cellSize.x + (usedColumns - 1) * s.spacing.x,
                           usedRows * s.cellSize.y + (usedRows - 1) * s.spacing.y};
    // Offsets of the block from the area's top-left corner, after padding and alignment.
    const float surplusX = area.width - s.padding.Horizontal() - required.x;
    const float surplusY = area.height - s.padding.Vertical() - required.y;
    const float startX = s.padding.left + surplusX * AnchorFractionX(s.childAlignment);
    const float startDown = s.padding.top + surplusY * AnchorFractionDown(s.childAlignment);

    const bool fromRight = s.startCorner == GridCorner::UpperRight || s.startCorner == GridCorner::LowerRight;
    const bool fromBottom = s.startCorner == GridCorner::LowerLeft || s.startCorner == GridCorner::LowerRight;

    cells.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int column = 0, row = 0;
        if (s.startAxis == GridAxis::Horizontal) {
            column = i % perLine;
            row = i / perLine;
        } else {
            column = i / perLine;
            row = i % perLine;
        }
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        const float left = area.xMin() + startX + column * (s.cellSize.x + s.spacing.x);
        const float top = area.yMax() - startDown - row * (s.cellSize.y + s.spacing.y);
        cells.emplace_back(left, top - s.cellSize.y, s.cellSize.x, s.cellSize.y);
    }
    return cells;
}

Vector2 GridArrangement::PreferredSize(const GridSettings& s, float availableWidth, float availableHeight, int count) {
    int columns = 0, rows = 0;
    if (count > 0) {
        CellCounts(s, {availableWidth, availableHeight}, count, columns, rows);
        // A flexible grid takes its columns from the width and as many rows as the children need.
        if (s.constraint == GridConstraint::Flexible) rows = CeilDiv(count, columns);
        columns = std::min(columns, count);
        rows = std::min(rows, count);
    }
    const float width = s.padding.Horizontal() + columns * s.cellSize.x + std::max(0, columns - 1) * s.spacing.x;
    const float height = s.padding.Vertical() + rows * s.cellSize.y + std::max(0, rows - 1) * s.spacing.y;
    return {width, height};
}

}  // namespace Engine
