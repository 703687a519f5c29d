// A copy goes beside its original on the same ground: right when that is free, else left, else further
// out, else right of everything; it never overlaps the original or another product.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placement/FreeSpot.h"

namespace {

using Engine::Bounds;
using Engine::Vector3;

// The defaults give a box 1.8 m tall on the ground and 0.1 m deep around z = 0. Cases that pass
// just the x range therefore share one strip of ground, and x alone decides whether they collide.
Bounds Box(float minX, float maxX, float minY = 0.0f, float maxY = 1.8f, float minZ = -0.05f, float maxZ = 0.05f) {
    return Bounds::FromMinMax(Vector3(minX, minY, minZ), Vector3(maxX, maxY, maxZ));
}

// Works on the ground plan, x and z, and ignores y, so a box above another still counts as
// overlapping. The 1e-3 slack lets touching boxes pass: a copy ending at x = 5.75 does not overlap
// a neighbour starting at 5.75.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.GetMin().x < b.GetMax().x - 1e-3f && b.GetMin().x < a.GetMax().x - 1e-3f && a.GetMin().z < b.GetMax().z - 1e-3f &&
           b.GetMin().z < a.GetMax().z - 1e-3f;
}

TEST(FreeSpot, ACopyStandsBesideItsOriginalClearOfTheOthers) {
    // A 3.5 m gate centred on the origin, 0.5 m between neighbours.
    const Bounds gate = Box(-1.75f, 1.75f);
    struct Case {
        std::string what;
        Bounds original;
        std::vector<Bounds> others;
        Vector3 shift;
    };
    // A step is the gate's width plus the gap, 3.5 + 0.5 = 4. With both sides taken, the copy at
    // +4 covers 2.25 to 5.75 and meets 2 to 5, the one at -4 meets -5 to -2, so +8 is next. In the
    // last case the copy's left edge goes to 30 + 0.5, and half its width is added to reach its
    // centre.
    const std::vector<Case> cases = {
        {"alone: right, the gate's width and the gap away", gate, {}, {4.0f, 0, 0}},
        {"a fence on the right: left", gate, {Box(2.0f, 5.0f)}, {-4.0f, 0, 0}},
        {"a neighbour just touching the right spot leaves it free", gate, {Box(5.75f, 8.0f)}, {4.0f, 0, 0}},
        {"both sides taken: two places right", gate, {Box(2.0f, 5.0f), Box(-5.0f, -2.0f)}, {8.0f, 0, 0}},
        {"a product behind does not block", gate, {Box(2.0f, 5.0f, 0, 1.8f, 3.0f, 3.2f)}, {4.0f, 0, 0}},
        {"posts reaching into the ground stay in it", Box(-1.0f, 1.0f, -0.5f, 1.4f), {}, {2.5f, 0, 0}},
        {"a neighbour of another height still blocks", gate, {Box(2.0f, 5.0f, 1.0f, 1.2f)}, {-4.0f, 0, 0}},
        {"every near spot taken: right of everything", gate, {Box(-20.0f, -2.0f), Box(2.0f, 30.0f)}, {30.5f + 1.75f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 shift = Configurator::SpotBeside(c.original, c.others, 0.5f);
        EXPECT_NEAR(shift.x, c.shift.x, 1e-4f);
        EXPECT_NEAR(shift.y, c.shift.y, 1e-4f);
        EXPECT_NEAR(shift.z, c.shift.z, 1e-4f);
        Bounds copy = c.original;
        copy.center = c.original.center + shift;
        // Checked apart from the expected shift, so a wrong number in the table cannot hide a
        // collision.
        EXPECT_FALSE(Overlap(copy, c.original));
        for (const Bounds& other : c.others) EXPECT_FALSE(Overlap(copy, other)) << other.ToString();
    }
}

TEST(FreeSpot, ANegativeGapKeepsTheCopyOffItsOriginal) {
    const Bounds gate = Box(-1.75f, 1.75f);
    // Taken literally, the step would be 3.5 - 2 = 1.5 and the copy would stand inside the gate.
    // The expected 3.5 is the step for a gap of zero.
    const Vector3 shift = Configurator::SpotBeside(gate, {}, -2.0f);
    EXPECT_NEAR(shift.x, 3.5f, 1e-4f);
}

}  // namespace
