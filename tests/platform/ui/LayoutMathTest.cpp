#include <gtest/gtest.h>

#include "platform/ui/GridArrangement.h"
#include "platform/ui/RectLayout.h"

using namespace Engine;

namespace {

TEST(RectLayoutTest, AnchorsPivotPositionAndSizeDelta) {
    const Rect parent(-400, -300, 800, 600);  // a parent with a centred pivot
    const struct {
        const char* what;
        RectAnchoring anchoring;
        Rect expected;
    } cases[] = {
        {"centred fixed size", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {-50, -25, 100, 50}},
        {"top-left corner, pivot top-left", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}}, {-390, 230, 100, 50}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {-390, -280, 780, 560}},
        {"stretched horizontally, bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}}, {-400, -295, 800, 80}},
        {"pivot right, anchored right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {200, 100}}, {190, -50, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RectLayout::ResolveInParent(parent, c.anchoring), c.expected);
        // Placing at the resolved rectangle gives the same anchoring back.
        const RectAnchoring again = RectLayout::PlaceAt(parent, c.anchoring, c.expected);
        EXPECT_EQ(again.anchoredPosition, c.anchoring.anchoredPosition);
        EXPECT_EQ(again.sizeDelta, c.anchoring.sizeDelta);
    }
}

GridSettings Cells(Vector2 cell, Vector2 spacing) {
    GridSettings s;
    s.cellSize = cell;
    s.spacing = spacing;
    return s;
}

TEST(GridArrangementTest, StartCornerAndAxisOrderTheCells) {
    // Area 500 x 300 with its top-left at (0, 300); cells 100 x 100, spacing 10 x 20: four
    // columns and two rows fit.
    const Rect area(0, 0, 500, 300);
    const struct {
        GridCorner corner;
        GridAxis axis;
        Vector2 firstTopLeft, secondTopLeft, fifthTopLeft;
    } cases[] = {
        {GridCorner::UpperLeft, GridAxis::Horizontal, {0, 300}, {110, 300}, {0, 180}},
        {GridCorner::UpperRight, GridAxis::Horizontal, {330, 300}, {220, 300}, {330, 180}},
        {GridCorner::LowerLeft, GridAxis::Horizontal, {0, 180}, {110, 180}, {0, 300}},
        {GridCorner::LowerRight, GridAxis::Horizontal, {330, 180}, {220, 180}, {330, 300}},
        {GridCorner::UpperLeft, GridAxis::Vertical, {0, 300}, {0, 180}, {220, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.corner) * 10 + static_cast<int>(c.axis));
        GridSettings s = Cells({100, 100}, {10, 20});
        s.startCorner = c.corner;
        s.startAxis = c.axis;
        int columns = 0, rows = 0;
        GridArrangement::CellCounts(s, area.size(), 8, columns, rows);
        EXPECT_EQ(columns, 4);
        EXPECT_EQ(rows, 2);
        const auto cells = GridArrangement::Arrange(s, area, 8);
        ASSERT_EQ(cells.size(), 8u);
        auto topLeft = [](const Rect& r) { return Vector2(r.xMin(), r.yMax()); };
        EXPECT_EQ(topLeft(cells[0]), c.firstTopLeft);
        EXPECT_EQ(topLeft(cells[1]), c.secondTopLeft);
        EXPECT_EQ(topLeft(cells[4]), c.fifthTopLeft);
        EXPECT_EQ(cells[3].size(), Vector2(100, 100));
    }
}

TEST(GridArrangementTest, PaddingAlignmentAndConstraints) {
    GridSettings s = Cells({50, 40}, {10, 10});
    s.padding = {5, 5, 8, 8};
    s.childAlignment = TextAnchor::UpperCenter;
    s.constraint = GridConstraint::FixedColumnCount;
    s.constraintCount = 2;
    const Rect area(0, 0, 200, 200);
    const auto cells = GridArrangement::Arrange(s, area, 3);
    ASSERT_EQ(cells.size(), 3u);
    // Two columns need 110; the 80 left over inside the padding are shared out to centre them.
    EXPECT_EQ(cells[0], Rect(45, 200 - 8 - 40, 50, 40));
    EXPECT_EQ(cells[1], Rect(105, 152, 50, 40));
    EXPECT_EQ(cells[2], Rect(45, 102, 50, 40));

    s.constraint = GridConstraint::FixedRowCount;
    s.constraintCount = 1;
    s.childAlignment = TextAnchor::UpperLeft;
    const auto row = GridArrangement::Arrange(s, area, 5);
    EXPECT_EQ(row[4].xMin(), 5 + 4 * 60) << "one row holds every child even past the area";
    EXPECT_EQ(GridArrangement::PreferredSize(s, 200, 200, 5), Vector2(10 + 5 * 50 + 4 * 10, 16 + 40));
}

TEST(GridArrangementTest, FlexibleGridKeepsAtLeastOneCellAndNoneForNoChildren) {
    GridSettings s = Cells({300, 300}, {0, 0});
    EXPECT_TRUE(GridArrangement::Arrange(s, Rect(0, 0, 100, 100), 0).empty());
    const auto cells = GridArrangement::Arrange(s, Rect(0, 0, 100, 100), 2);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].yMax(), 100 - 300) << "a too narrow grid stacks the cells in one column";
    EXPECT_EQ(GridArrangement::PreferredSize(s, 100, 100, 0), Vector2(0, 0));
}

}  // namespace
