/*
 * Checks the joint data in two steps: which texts the parser accepts, and whether the generated
 * joints connect the product ends that belong together. Parse returns either a joint or null with
 * a reason in its error argument. The second test loads the side joints from the build folder by
 * their ids and asks pairs of them whether they can connect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "placement/SnapJoint.h"
#include "placement/SnapJointLibrary.h"

using namespace Snaploom;

TEST(SnapJointLibrary, RefusesTextThatIsNoJoint) {
    struct Case {
        const char* text;
        bool good;
    };
    // A side joint needs both an id and connectsToIDs as strings, while a universal joint needs
    // neither. The bad cases run from a missing or mistyped field over an unknown kind to an array
    // and text cut off midway.
    const Case cases[] = {
        {R"({"kind":"SideJoint","id":"Left","connectsToIDs":"Right"})", true},
        {R"({"kind":"UniversalJoint"})", true},
        {R"({"kind":"SideJoint","id":"Left"})", false},
        {R"({"kind":"SideJoint","id":3,"connectsToIDs":"Right"})", false},
        {R"({"kind":"Hinge"})", false},
        {R"([1, 2])", false},
        {R"({"kind":)", false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto joint = SnapJointLibrary::Parse(c.text, "J", error);
        EXPECT_EQ(joint != nullptr, c.good) << c.text;
        // The error has to be empty exactly when a joint is returned, so callers may test either
        // one.
        EXPECT_EQ(error.empty(), c.good) << c.text << ": " << error;
    }
}

// The joints the content generator ships mate as the product types need.
TEST(SnapJointLibrary, ShippedJointsMateAsTheProductsNeed) {
    const std::filesystem::path folder = std::filesystem::path(QUORVEL_BINARY_DIR) / "app" / "assets" / "Resources";
    // The content is produced by a separate build step. Without it the test is skipped and not
    // failed.
    if (!std::filesystem::exists(folder / "SideJoint_Left.json")) GTEST_SKIP() << "the demo content is not generated in " << folder;
    std::map<std::string, std::shared_ptr<SnapJoint>> joints;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("SideJoint_", 0) != 0) continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        auto joint = SnapJointLibrary::Parse(text, name, error);
        ASSERT_TRUE(joint) << name << ": " << error;
        // The prefix "SideJoint_" is ten characters long, so "SideJoint_RightGC" is stored under
        // "RightGC".
        joints[name.substr(10)] = joint;
    }
    struct Case {
        const char* a;
        const char* b;
        bool mate;
        const char* why;
    };
    const Case cases[] = {
        {"Right", "Left", true, "a gate's end to the next product's other end (gate to post, gate to fence)"},
        {"Left", "Left", false, "two left ends"},
        {"RightC", "LeftC", true, "fence to fence on a shared post"},
        {"LeftM", "Left", true, "a section's left end on a low wall's left corner"},
        {"RightM", "RightC", true, "a fence section's right end on the wall's right corner"},
        {"LeftM", "Right", false, "a right end on a left corner"},
        {"RightGC", "LeftGC", true, "railing to railing"},
        {"LeftGC", "Right", false, "a railing to a gate"},
        {"RightK", "LeftK", true, "a sliding gate's depth sockets"},
    };
    for (const Case& c : cases) {
        // This also guards the lookups below: operator[] on a missing id would insert an empty
        // pointer, which would then be dereferenced.
        ASSERT_TRUE(joints.count(c.a) && joints.count(c.b)) << c.a << " / " << c.b;
        // Both directions are asked because a connection may be declared by just one of the two
        // joints; a pair counts as mating if either accepts the other.
        const bool mate = joints[c.a]->CanConnectTo(*joints[c.b], nullptr, nullptr) || joints[c.b]->CanConnectTo(*joints[c.a], nullptr, nullptr);
        EXPECT_EQ(mate, c.mate) << c.a << " - " << c.b << ": " << c.why;
    }
}
