// Trigger contacts: the overlap of oriented boxes checked against an independent test (edges of
// one box clipped by the other, in double precision) over random placements, sheared and mesh
// volumes, flat rectangles; then the reports: enter once, exit once, exits for colliders that
// stop counting, nothing for a destroyed collider, colliders of the trigger's own object ignored,
// disabled listeners skipped, and listeners that destroy what they are told about.
#include "platform/physics/TriggerContacts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/math/Quaternion.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/MeshCollider.h"

namespace {

using Engine::BoxCollider;
using Engine::BoxCollider2D;
using Engine::Collider;
using Engine::Collider2D;
using Engine::Quaternion;
using Engine::TriggerContacts;
using Engine::Vector2;
using Engine::Vector3;
using PhysicsTest::AddBox;

// Independent overlap of two boxes placed by their objects: some edge of one box, clipped by the
// slabs of the other in its own frame, keeps a piece (this also finds a box inside the other).
struct D3 {
    double x, y, z;
};

// Bits 0, 1 and 2 of the index pick the upper side in x, y and z, and the edge table in
// ReferenceOverlap depends on that. Corners are computed in the box's local space and then placed
// by its object, so scale and shear are included.
std::array<D3, 8> Corners(const BoxCollider& box) {
    std::array<D3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(box.center.x + box.size.x * ((i & 1) ? 0.5f : -0.5f), box.center.y + box.size.y * ((i & 2) ? 0.5f : -0.5f),
                            box.center.z + box.size.z * ((i & 4) ? 0.5f : -0.5f));
        const Vector3 world = box.GetObject()->TransformPoint(local);
        corners[static_cast<size_t>(i)] = {world.x, world.y, world.z};
    }
    return corners;
}

// Takes the edge into the box's local space, where the box is aligned to the axes, and narrows the
// stretch of the edge, t from low to high, by one pair of faces after another. An edge from x = -2
// to 2 against a box from -0.5 to 0.5 keeps t from 0.375 to 0.625. Straight lines stay straight
// under the transform, so this holds for sheared boxes too. The object's scale must be non-zero on
// every axis, or there is no way back to local space.
bool EdgeMeetsBox(const D3& from, const D3& to, const BoxCollider& box) {
    const Vector3 a = box.GetObject()->InverseTransformPoint(Vector3(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(from.z)));
    const Vector3 b = box.GetObject()->InverseTransformPoint(Vector3(static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.z)));
    double low = 0.0, high = 1.0;
    const double start[3] = {a.x, a.y, a.z}, step[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double lo[3] = {box.center.x - box.size.x / 2.0, box.center.y - box.size.y / 2.0, box.center.z - box.size.z / 2.0};
    const double hi[3] = {box.center.x + box.size.x / 2.0, box.center.y + box.size.y / 2.0, box.center.z + box.size.z / 2.0};
    for (int axis = 0; axis < 3; ++axis) {
        // An edge parallel to this pair of faces cannot be divided by its step. It lies between
        // them along its whole length, and then sets no limit, or it misses the box.
        if (std::fabs(step[axis]) < 1e-12) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
            continue;
        }
        double t0 = (lo[axis] - start[axis]) / step[axis], t1 = (hi[axis] - start[axis]) / step[axis];
        // An edge running towards the lower side meets the upper face first; the order has to be
        // restored before low and high are narrowed.
        if (t0 > t1) std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
        // An empty stretch means a miss. Equal values are a single point, so touching counts as
        // overlap.
        if (low > high) return false;
    }
    // What is left lies within the three pairs of faces at once and within the edge's own ends,
    // since t started from 0 to 1.
    return true;
}

// Both directions are needed. With a small box inside a large one, the large one's edges miss the
// small box, and just the small one's edges, clipped by the large box, show the overlap.
bool ReferenceOverlap(const BoxCollider& a, const BoxCollider& b) {
    // The two corners of an edge differ in one bit of their index: the first four edges run along
    // x, the next four along y, the last four along z.
    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& [first, second] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const auto corners = Corners(*first);
        for (const auto& edge : kEdges)
            if (EdgeMeetsBox(corners[static_cast<size_t>(edge[0])], corners[static_cast<size_t>(edge[1])], *second)) return true;
    }
    return false;
}

class Triggers : public testing::Test {
protected:
    // The runtime is a member, so it is built before this reset and outlives the one in TearDown:
    // static state is cleared both times while a runtime is alive.
    void SetUp() override { Engine::StaticState::ResetAll(); }
    void TearDown() override { Engine::StaticState::ResetAll(); }
    Engine::Runtime runtime;
};

TEST_F(Triggers, OrientedBoxesOverlapExactlyWhenTheIndependentTestSaysSo) {
    std::mt19937 random(7);
    // Offsets of up to 1.6 on each axis against sides of 0.2 to 1.8 are chosen to give a mix of
    // overlapping and separate pairs; the counts at the end hold the test to it.
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f), offset(-1.6f, 1.6f), length(0.2f, 1.8f);
    BoxCollider* a = AddBox("A", Vector3::zero());
    BoxCollider* b = AddBox("B", Vector3::zero());
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 600; ++i) {
        for (BoxCollider* box : {a, b}) {
            box->size = Vector3(length(random), length(random), length(random));
            box->GetObject()->SetLocalEulerAngles(Vector3(angle(random), angle(random), angle(random)));
        }
        // Box a stays at the origin and merely turns, so the offset is the distance between the
        // centres on each axis.
        b->GetObject()->SetLocalPosition(Vector3(offset(random), offset(random), offset(random)));
        // Near-touching placements are left out: their answer is a matter of rounding.
        const Vector3 size = a->size;
        // Asks the reference twice, with a slightly larger and a slightly smaller. For a side of
        // length 1 the face moves from 0.5 to 0.505 and to 0.495; a placement whose answer changes
        // in between is too close to call and is skipped.
        a->size = size * 1.01f;
        const bool grown = ReferenceOverlap(*a, *b);
        a->size = size * 0.99f;
        const bool shrunk = ReferenceOverlap(*a, *b);
        // Has to come before the calls below, which would otherwise measure the shrunken box.
        a->size = size;
        if (grown != shrunk) continue;
        EXPECT_EQ(TriggerContacts::Overlap(*a, *b), grown) << "placement " << i;
        // Swapping the boxes must not change the answer, whichever of them supplies the axes that
        // are tried.
        EXPECT_EQ(TriggerContacts::Overlap(*b, *a), grown) << "placement " << i;
        (grown ? overlapping : apart)++;
    }
    // Both answers were tried often enough to mean something.
    EXPECT_GT(overlapping, 100);
    EXPECT_GT(apart, 100);
}

TEST_F(Triggers, VolumesFollowScaleShearAndMeshBounds) {
    BoxCollider* unit = AddBox("Unit", Vector3::zero());
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 scale;
        Vector3 euler;
        bool overlaps;
    };
    // The unit box ends at 0.5 on each axis. Turned by 45 degrees, the other box reaches 0.707
    // from its centre, to x = 1.1 - 0.707 = 0.393, which is inside. With a scale of 2 or -2 it
    // reaches 1, to x = 0.4. The flat box has no thickness, so its height alone decides: 0.6 is
    // above the top face, 0.2 is below it.
    const Case cases[] = {
        {"side by side, 0.1 apart", {1.1f, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},
        {"touching faces", {1.0f, 0, 0}, {1, 1, 1}, {0, 0, 0}, true},
        {"turned 45 degrees, its edge reaches in", {1.1f, 0, 0}, {1, 1, 1}, {0, 45, 0}, true},
        {"scaled up, reaches in", {1.4f, 0, 0}, {2, 1, 1}, {0, 0, 0}, true},
        {"mirrored and scaled, reaches in", {1.4f, 0, 0}, {-2, 1, 1}, {0, 0, 0}, true},
        {"flat box, apart", {0, 0.6f, 0}, {1, 0, 1}, {0, 0, 0}, false},
        {"flat box, through the middle", {0, 0.2f, 0}, {1, 0, 1}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        BoxCollider* other = AddBox("Other", c.position);
        other->GetObject()->SetLocalScale(c.scale);
        other->GetObject()->SetLocalEulerAngles(c.euler);
        EXPECT_EQ(TriggerContacts::Overlap(*unit, *other), c.overlaps) << c.what;
        Engine::DestroyImmediate(other->GetObject());
    }

    // Under a rotated parent scaled along one axis, a child box is sheared: a corner that the
    // turned box would have is pulled out along the parent's x.
    Engine::SceneObject* parent = Engine::CreateObject("Parent");
    // The scale sits on the parent and the turn on the child, so the stretch is applied after the
    // turn. The child's corner at x = 0.707 moves out to 2.12, while its top stays at y = 0.707.
    parent->SetLocalScale(Vector3(3, 1, 1));
    BoxCollider* sheared = AddBox("Sheared", Vector3::zero(), Vector3::one(), 0, parent);
    sheared->GetObject()->SetLocalEulerAngles(Vector3(0, 0, 45));
    // Covers x from 1.9 to 2.1, short of the corner pulled out to 2.12. A box that was turned but
    // not stretched would end at 0.707 and miss it.
    BoxCollider* probe = AddBox("Probe", Vector3(2.0f, 0.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
    EXPECT_TRUE(TriggerContacts::Overlap(*sheared, *probe));
    EXPECT_TRUE(ReferenceOverlap(*sheared, *probe));
    // Now covers y from 0.9 to 1.1, above the top corner at 0.707.
    probe->GetObject()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(TriggerContacts::Overlap(*sheared, *probe));
    EXPECT_FALSE(ReferenceOverlap(*sheared, *probe));

    // A mesh collider counts by its mesh's bounds.
    auto mesh = std::make_shared<Engine::Mesh>();
    // A flat triangle: its bounds are 4 wide, 1 high and have no depth. With the wall at x = -6
    // they cover x from -6 to -2.
    mesh->SetVertices({{0, 0, 0}, {4, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    Engine::SceneObject* wall = Engine::CreateObject("Wall");
    wall->SetLocalPosition(Vector3(-6, 0, 0));
    wall->AddComponent<Engine::MeshCollider>()->SetSharedMesh(mesh);
    // Covers x from -2.7 to -1.7 and so reaches past the wall's end at -2. After the move below it
    // starts at -1.9, leaving a gap of 0.1.
    BoxCollider* nearWall = AddBox("Near", Vector3(-2.2f, 0.5f, 0.0f));
    EXPECT_TRUE(TriggerContacts::Overlap(*nearWall, *wall->GetComponent<Engine::MeshCollider>()));
    nearWall->GetObject()->SetLocalPosition(Vector3(-1.4f, 0.5f, 0.0f));
    EXPECT_FALSE(TriggerContacts::Overlap(*nearWall, *wall->GetComponent<Engine::MeshCollider>()));
}

TEST_F(Triggers, FlatRectanglesOverlapInTheirPlane) {
    // Depth depends on the name: a rectangle called B lies 5 units away from the others in z, so
    // an overlap test that took z into account would fail the cases expecting true.
    auto rectangle = [](const std::string& name, Vector2 position, Vector2 size, float turn) {
        Engine::SceneObject* object = Engine::CreateObject(name);
        object->SetLocalPosition(Vector3(position.x, position.y, name == "B" ? 5.0f : 0.0f));  // depth does not matter
        object->SetLocalEulerAngles(Vector3(0, 0, turn));
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    };
    BoxCollider2D* a = rectangle("A", {0, 0}, {2, 1}, 0);
    struct Case {
        Vector2 position;
        Vector2 size;
        float turn;
        bool overlaps;
    };
    // Rectangle a covers x from -1 to 1 and y from -0.5 to 0.5. At 2.0 the sides touch, which
    // counts. The unit square at 1.55 begins at 1.05 and misses; turned by 45 degrees it reaches
    // to 1.55 - 0.707 = 0.843 and overlaps. The last one begins at y = 0.8, above a.
    const Case cases[] = {
        {{2.1f, 0}, {2, 1}, 0, false}, {{2.0f, 0}, {2, 1}, 0, true},      {{1.55f, 0}, {1, 1}, 0, false},
        {{1.55f, 0}, {1, 1}, 45, true}, {{0, 0}, {0.1f, 0.1f}, 30, true}, {{0, 0.9f}, {4, 0.2f}, 0, false},
    };
    for (const Case& c : cases) {
        BoxCollider2D* b = rectangle("B", c.position, c.size, c.turn);
        EXPECT_EQ(TriggerContacts::Overlap(*a, *b), c.overlaps) << c.position.x << "," << c.position.y << " turned " << c.turn;
        EXPECT_EQ(TriggerContacts::Overlap(*b, *a), c.overlaps);
        Engine::DestroyImmediate(b->GetObject());
    }
}

// Writes what it is told, by the other collider's object name.
class Journal : public Engine::ComponentOf<Journal>, public Engine::ITriggerListener, public Engine::ITrigger2DListener {
public:
    // In the order of the calls, so a test can check the sequence of reports as well as their
    // number.
    std::vector<std::string> lines;
    // Name of the object to destroy as soon as its entry is reported; exits are just written down.
    std::string destroyOnEnter;
    void OnTriggerEnter(Collider& other) override { Note("enter " + other.GetObject()->name, other.GetObject()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.GetObject()->name); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter2D " + other.GetObject()->name, other.GetObject()); }
    void OnTriggerExit2D(Collider2D& other) override { lines.push_back("exit2D " + other.GetObject()->name); }

private:
    // Writes the line before destroying the object, and does not touch the object afterwards. The
    // line is a string of its own, built by the caller, so it does not depend on the name of the
    // destroyed object.
    void Note(const std::string& line, Engine::SceneObject* other) {
        lines.push_back(line);
        if (other->name == destroyOnEnter) Engine::DestroyImmediate(other);
    }
};

TEST_F(Triggers, EnterAndExitAreReportedOnceEach) {
    BoxCollider* gate = AddBox("Gate", Vector3::zero(), Vector3(2, 2, 2));
    gate->isTrigger = true;
    auto* journal = gate->GetObject()->AddComponent<Journal>();
    gate->GetObject()->AddComponent<BoxCollider>();  // its own object's colliders are no visitors
    BoxCollider* car = AddBox("Car", Vector3(5, 0, 0));
    BoxCollider* bike = AddBox("Bike", Vector3(-5, 0, 0));
    TriggerContacts::EnsureInstalled();
    // A second installation must not double the reports; the single "enter Car" line below would
    // show it.
    TriggerContacts::EnsureInstalled();  // once per runtime

    // Runs one frame and returns a copy of what was reported during that frame alone, so earlier
    // lines do not leak into the next check.
    auto frame = [&] {
        journal->lines.clear();
        runtime.Step(0.1f);
        return journal->lines;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(frame(), Lines{});
    // The gate ends at x = 1 and the car now begins at 0.7. At 3 it begins at 2.5 and is out
    // again.
    car->GetObject()->SetLocalPosition(Vector3(1.2f, 0, 0));
    EXPECT_EQ(frame(), Lines{"enter Car"});
    EXPECT_EQ(frame(), Lines{}) << "staying inside is no new entry";
    car->GetObject()->SetLocalPosition(Vector3(3, 0, 0));
    bike->GetObject()->SetLocalPosition(Vector3(-1, 0, 0));
    EXPECT_EQ(frame(), (Lines{"exit Car", "enter Bike"})) << "exits first";
    // The bike stays in place; its disabled collider ends the contact, and since the object still
    // exists the exit can name it. Destroying it further down leaves nothing to pass to a
    // listener.
    bike->SetEnabled(false);
    EXPECT_EQ(frame(), Lines{"exit Bike"}) << "a collider that stops counting leaves";
    bike->SetEnabled(true);
    EXPECT_EQ(frame(), Lines{"enter Bike"});
    Engine::DestroyImmediate(bike->GetObject());
    EXPECT_EQ(frame(), Lines{}) << "a destroyed collider ends its contact without a report";

    // A listener switched off hears nothing; a trigger switched off lets its visitors go.
    car->GetObject()->SetLocalPosition(Vector3::zero());
    // The car comes in while the journal is off. The contact is kept all the same: once the
    // journal is back on and the gate is no trigger any more, "exit Car" arrives without an "enter
    // Car" before it.
    journal->SetEnabled(false);
    EXPECT_EQ(frame(), Lines{});
    journal->SetEnabled(true);
    gate->isTrigger = false;
    EXPECT_EQ(frame(), Lines{"exit Car"});
    // Two plain colliders overlapping report nothing.
    EXPECT_EQ(frame(), Lines{});
}

TEST_F(Triggers, AListenerMayDestroyWhatEnters) {
    BoxCollider* pit = AddBox("Pit", Vector3::zero(), Vector3(2, 2, 2));
    pit->isTrigger = true;
    auto* journal = pit->GetObject()->AddComponent<Journal>();
    // A second listener on the same object. The first one destroys the stone during its own call,
    // so the stone must be checked again before the next listener is told about it.
    auto* second = pit->GetObject()->AddComponent<Journal>();
    journal->destroyOnEnter = "Stone";
    AddBox("Stone", Vector3(0.5f, 0, 0));
    TriggerContacts::EnsureInstalled();
    runtime.Step(0.1f);
    // The second frame would bring an exit report if the destroyed stone were still held as a
    // contact.
    runtime.Step(0.1f);
    EXPECT_EQ(journal->lines, std::vector<std::string>{"enter Stone"});
    EXPECT_TRUE(second->lines.empty()) << "the stone was gone before the second listener's turn";
}

TEST_F(Triggers, FlatTriggersReportFlatVisitors) {
    Engine::SceneObject* zone = Engine::CreateObject("Zone");
    auto* area = zone->AddComponent<BoxCollider2D>();
    area->size = Vector2(2, 2);
    area->isTrigger = true;
    auto* journal = zone->AddComponent<Journal>();
    Engine::SceneObject* puck = Engine::CreateObject("Puck");
    puck->AddComponent<BoxCollider2D>()->size = Vector2(0.5f, 0.5f);
    puck->SetLocalPosition(Vector3(4, 0, 0));
    // Lies right on the zone, so a mix-up of flat and solid colliders would show as an additional
    // line in the journal.
    AddBox("Cube", Vector3::zero());  // a 3D collider is no flat visitor
    TriggerContacts::EnsureInstalled();
    runtime.Step(0.1f);
    // The puck's left side is now at 1.1 - 0.25 = 0.85, inside the zone's edge at 1.
    puck->SetLocalPosition(Vector3(1.1f, 0.2f, 0));
    runtime.Step(0.1f);
    // Deactivating keeps the object alive, so unlike a destroyed visitor it is reported as an
    // exit.
    puck->SetActive(false);
    runtime.Step(0.1f);
    // The journal is not cleared between the frames, so this also shows that the first frame, with
    // the puck still outside, reported nothing.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"enter2D Puck", "exit2D Puck"}));
}

}  // namespace
