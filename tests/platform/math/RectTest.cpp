/*
 * Checks a Rect built from x, y, width and height: the edges derived from it, its setters, its
 * containment and overlap tests, and its equality. Expected rectangles are compared with Rect's
 * own ==, so the exactness shown in the last test also governs every whole-rectangle comparison
 * before it.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(Rect, EdgesCentreAndSize) {
    const Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);
}

TEST(Rect, SettersKeepTheOppositeEdge) {
    Rect r(1, 2, 4, 6);
    r.SetXMin(0);
    EXPECT_EQ(r, Rect(0, 2, 5, 6));
    // An edge setter changes the size: yMin stays 2, so the height becomes 10 - 2 = 8.
    r.SetYMax(10);
    EXPECT_EQ(r, Rect(0, 2, 5, 8));
    r.SetYMin(4);
    EXPECT_EQ(r, Rect(0, 4, 5, 6));
    r.SetXMax(2);
    EXPECT_EQ(r, Rect(0, 4, 2, 6));
    // Moving the centre keeps the size, so the corner lands at 10 - 2 / 2 = 9 and 10 - 6 / 2 = 7.
    r.SetCenter({10, 10});
    EXPECT_EQ(r, Rect(9, 7, 2, 6));
    r.SetSize({1, 1});
    r.SetPosition({-1, -1});
    EXPECT_EQ(r, Rect(-1, -1, 1, 1));
}

TEST(Rect, ContainsIsHalfOpen) {
    const Rect r(0, 0, 10, 5);
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{0, 0}, true},   {{5, 2.5f}, true}, {{9.999f, 4.999f}, true}, {{10, 2}, false},
        {{5, 5}, false},  {{-0.001f, 1}, false}, {{5, -1}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();

    // Negative sizes put the origin at the far corner. The area is the same as r's, yet (5, 2)
    // counts as inside only with allowInverse.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains({5, 2}));
    EXPECT_TRUE(inverted.Contains({5, 2}, /*allowInverse=*/true));
    EXPECT_EQ(inverted.Ordered(), r);
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    const struct {
        Rect other;
        bool overlaps;
    } cases[] = {
        {{5, 5, 10, 10}, true},  {{2, 2, 1, 1}, true},   {{-5, -5, 20, 20}, true}, {{10, 0, 5, 5}, false},
        {{0, 10, 5, 5}, false},  {{11, 11, 1, 1}, false}, {{9.9f, 9.9f, 1, 1}, true},
    };
    // Asked both ways, since the answer must not depend on which rectangle is the receiver.
    for (const auto& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.ToString();
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.ToString();
    }
    const Rect inverted(15, 15, -10, -10);
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, /*allowInverse=*/true));
}

TEST(Rect, EqualityIsExact) {
    EXPECT_TRUE(Rect(1, 2, 3, 4) == Rect(1, 2, 3, 4));
    EXPECT_FALSE(Rect(1, 2, 3, 4) == Rect(1, 2, 3, 4.000001f));
    EXPECT_TRUE(Rect(1, 2, 3, 4) != Rect(1.0000001f, 2, 3, 4));
    EXPECT_EQ(Rect(1, 2.5f, 3, 4).ToString(), "(x:1.00, y:2.50, width:3.00, height:4.00)");
}

}  // namespace
