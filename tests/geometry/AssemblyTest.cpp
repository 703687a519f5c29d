#include "geometry/Assembly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "GeometryTestScene.h"
#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace {

using Configuration::Assembly;
using Engine::SceneObject;
using Engine::Vector3;
using GeometryTest::MakeBoxObject;
using GeometryTest::Near;
using GeometryTest::Place;
using Quorvel::Tools::BoundingBox;
using Quorvel::Tools::SizeTools;

using Item = Assembly::AssemblyItem;
using Layer = Assembly::AssemblyLayer;
using Flags = Assembly::AssemblyItem::BoolVector;

constexpr Flags kAll{true, true, true};

Item MakeItem(SceneObject* model, Flags flags = kAll) {
    Item item;
    item.model = model;
    item.includeInBounds = flags;
    return item;
}

class AssemblyTest : public testing::Test {
protected:
    // A gate model placed away from the origin and turned, so that positions must be read in its
    // own axes.
    void SetUp() override {
        root = Place(Engine::CreateObject("Gate"), {5, 1, -2}, Vector3::one(), {0, 30, 0});
        assembly = root->AddComponent<Assembly>();
    }

    Engine::Runtime runtime;
    Engine::Log::Capture log;
    SceneObject* root = nullptr;
    Assembly* assembly = nullptr;
};

TEST_F(AssemblyTest, FlagsAndConversions) {
    EXPECT_FALSE((Flags{false, false, false}).CheckBoundsInclusion());
    EXPECT_TRUE((Flags{false, false, true}).CheckBoundsInclusion());
    EXPECT_EQ((Flags{true, false, true}).ConvertToVector3(), Vector3(1, 0, 1));
}

TEST_F(AssemblyTest, BoundsEncloseThePartsInTheRootsAxes) {
    // Panel: x -0.4..0.4, y 0..1, z -0.01..0.01 at (0.5, 0.1, 0).
    auto* panel = Place(MakeBoxObject("Panel", root, {-0.4f, 0, -0.01f}, {0.4f, 1, 0.01f}), {0.5f, 0.1f, 0}, {3, 3, 3});
    // Post mirrored on x: its box x 0..0.1 covers -0.1..0 around its position (-0.2, 0, 0).
    auto* post = Place(MakeBoxObject("Post", root, {0, 0, -0.05f}, {0.1f, 1.4f, 0.05f}), {-0.2f, 0, 0}, {-1, 1, 1});
    // A tall finial counted on x only.
    auto* finial = Place(MakeBoxObject("Finial", root, {0, 0, -1}, {1.5f, 9, 1}), {0, 0, 0}, Vector3::one());
    // A part not counted at all.
    auto* hinge = Place(MakeBoxObject("Hinge", root, {-5, -5, -5}, {5, 5, 5}), {0, 0, 0});

    std::vector<Layer> layers(2);
    layers[0].items = {MakeItem(panel), MakeItem(post)};
    layers[1].items = {MakeItem(finial, {true, false, false}), MakeItem(hinge, {false, false, false})};

    const BoundingBox box = assembly->GetBounds(layers);
    EXPECT_TRUE(Near(box.GetMin(), Vector3(-0.3f, 0, -0.05f)));
    EXPECT_TRUE(Near(box.GetMax(), Vector3(1.5f, 1.4f, 0.05f)));
    // Natural sizes, whatever the scale.
    EXPECT_TRUE(Near(layers[0].items[0].size, Vector3(0.8f, 1, 0.02f)));
    EXPECT_TRUE(Near(layers[0].items[1].size, Vector3(0.1f, 1.4f, 0.1f)));
    EXPECT_TRUE(Near(layers[1].items[0].size, Vector3(1.5f, 9, 2)));
    EXPECT_EQ(layers[1].items[1].size, Vector3::zero());
    EXPECT_GT(log.CountContaining(Engine::Log::Level::Info, "itemBounds: "), 0);
}

TEST_F(AssemblyTest, MirroredPartCoversTheMirrorImageOfItsBox) {
    auto* part = Place(MakeBoxObject("Part", root, {-0.1f, 0, 0}, {0.3f, 1, 1}), {0, 0, 0}, {-2, 1, 1});
    std::vector<Layer> layers(1);
    layers[0].items = {MakeItem(part)};
    const BoundingBox box = assembly->GetBounds(layers);
    // [max * s, min * s] with s = -2.
    EXPECT_NEAR(box.GetMin().x, -0.6f, 1e-6f);
    EXPECT_NEAR(box.GetMax().x, 0.2f, 1e-6f);
}

TEST_F(AssemblyTest, AxisOnWhichNoPartCountsGivesAFiniteZeroSize) {
    auto* rail = Place(MakeBoxObject("Rail", root, {0, 0.2f, 0.1f}, {2, 0.3f, 0.2f}), {0.5f, 1, 1});
    std::vector<Layer> layers(1);
    layers[0].items = {MakeItem(rail, {true, false, false})};
    const BoundingBox box = assembly->GetBounds(layers);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(std::isfinite(box.center[axis])) << axis;
        EXPECT_TRUE(std::isfinite(box.size[axis])) << axis;
    }
    EXPECT_TRUE(Near(box.center, Vector3(1.5f, 0, 0)));
    EXPECT_TRUE(Near(box.size, Vector3(2, 0, 0)));

    std::vector<Layer> none;
    const BoundingBox empty = assembly->GetBounds(none);
    EXPECT_EQ(empty.center, Vector3::zero());
    EXPECT_EQ(empty.size, Vector3::zero());
}

TEST_F(AssemblyTest, BoxMeshVerticesAndTrianglesInOrder) {
    const BoundingBox box = BoundingBox::FromMinMax({-1, 0, -0.5f}, {2, 1.5f, 0.5f});
    assembly->GenerateMesh(box);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "Generating mesh"));

    auto* holder = root->GetComponent<Engine::MeshHolder>();
    ASSERT_NE(holder, nullptr);
    const auto mesh = holder->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Gate");
    const Vector3 n = box.GetMin();
    const Vector3 x = box.GetMax();
    const std::vector<Vector3> expected = {{n.x, n.y, n.z}, {x.x, n.y, n.z}, {x.x, x.y, n.z}, {n.x, x.y, n.z},
                                           {n.x, x.y, x.z}, {x.x, x.y, x.z}, {x.x, n.y, x.z}, {n.x, n.y, x.z}};
    ASSERT_EQ(mesh->GetVertexCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Near(mesh->GetVertices()[i], expected[i])) << i;
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int>{0, 2, 1, 0, 3, 2, 2, 3, 4, 2, 4, 5, 1, 2, 5, 1, 5, 6,
                                                      0, 7, 4, 0, 4, 3, 5, 4, 7, 5, 7, 6, 0, 6, 7, 0, 1, 6}));
    EXPECT_EQ(mesh->GetNormals().size(), 8u);
    EXPECT_TRUE(mesh->IsValid());
    EXPECT_TRUE(Near(assembly->totalSize, Vector3(3, 1.5f, 1)));
    EXPECT_TRUE(Near(SizeTools::GetSize(root, false), Vector3(3, 1.5f, 1)));

    // A second box refills the same mesh.
    assembly->GenerateMesh(BoundingBox::FromMinMax({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(holder->GetSharedMesh(), mesh);
    EXPECT_EQ(mesh->GetVertexCount(), 8);
    EXPECT_TRUE(Near(mesh->GetBounds().GetSize(), Vector3::one()));
}

class AssemblyStretchTest : public AssemblyTest {
protected:
    // Layer "frame" (fixed): two posts; layer "infill" (stretching): a panel 0.8 wide between them.
    void SetUp() override {
        AssemblyTest::SetUp();
        leftPost = Place(MakeBoxObject("PostLeft", root, {-0.05f, 0, -0.05f}, {0.05f, 1.2f, 0.05f}), {0, 0, 0});
        rightPost = Place(MakeBoxObject("PostRight", root, {-0.05f, 0, -0.05f}, {0.05f, 1.2f, 0.05f}), {0.9f, 0, 0});
        panel = Place(MakeBoxObject("Panel", root, {0, 0, -0.01f}, {0.8f, 1, 0.01f}), {0.05f, 0.1f, 0});
        assembly->layers.resize(2);
        assembly->layers[0].id = "frame";
        assembly->layers[0].items = {MakeItem(leftPost), MakeItem(rightPost)};
        assembly->layers[1].id = "infill";
        assembly->layers[1].canChangeSize = true;
        assembly->layers[1].items = {MakeItem(panel)};
    }

    SceneObject* leftPost = nullptr;
    SceneObject* rightPost = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(AssemblyStretchTest, RootBoxMeshSpansTheParts) {
    assembly->UpdateBoundsMesh();
    EXPECT_TRUE(Near(assembly->bounds.GetMin(), Vector3(-0.05f, 0, -0.05f)));
    EXPECT_TRUE(Near(assembly->bounds.GetMax(), Vector3(0.95f, 1.2f, 0.05f)));
    EXPECT_TRUE(Near(SizeTools::GetSize(root, true), Vector3(1, 1.2f, 0.1f)));
}

TEST_F(AssemblyStretchTest, WiderRootStretchesTheInfillAndKeepsTheFrame) {
    assembly->UpdateBoundsMesh();
    const float naturalWidth = SizeTools::GetSize(root, false).x;
    root->SetLocalScale({1.5f, 1, 1});
    assembly->UpdateElementSizes();

    EXPECT_NEAR(SizeTools::GetSize(panel, true).x, 0.8f + 0.5f * naturalWidth, 1e-5f);
    EXPECT_NEAR(SizeTools::GetSize(panel, true).y, 1.0f, 1e-5f);
    EXPECT_TRUE(Near(SizeTools::GetSize(leftPost, true), Vector3(0.1f, 1.2f, 0.1f)));
    EXPECT_TRUE(Near(SizeTools::GetSize(rightPost, true), Vector3(0.1f, 1.2f, 0.1f)));
    EXPECT_EQ(assembly->previousScale, Vector3(1.5f, 1, 1));
    // Positions follow the root; they are not changed.
    EXPECT_EQ(rightPost->GetLocalPosition(), Vector3(0.9f, 0, 0));

    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "Total size is " + SizeTools::GetSize(root, true).ToString()));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "forcing default size to PostLeft"));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Dynsize is "), 1);

    // Asked again at the same scale, nothing moves.
    const Vector3 panelScale = panel->GetLocalScale();
    assembly->UpdateElementSizes();
    EXPECT_TRUE(Near(panel->GetLocalScale(), panelScale));
}

TEST_F(AssemblyStretchTest, MirroredInfillGrowsTheSameWay) {
    panel->SetLocalScale({-1, 1, 1});
    assembly->UpdateBoundsMesh();
    const float naturalWidth = SizeTools::GetSize(root, false).x;
    root->SetLocalScale({1.5f, 1, 1});
    assembly->UpdateElementSizes();
    EXPECT_NEAR(SizeTools::GetSize(panel, true).x, -(0.8f + 0.5f * naturalWidth), 1e-5f);
    EXPECT_LT(panel->GetLocalScale().x, 0.0f);
}

TEST_F(AssemblyStretchTest, MirroredRootWithItsPartsGrowsThemToo) {
    assembly->UpdateBoundsMesh();
    const float naturalWidth = SizeTools::GetSize(root, false).x;
    root->SetLocalScale({-1.5f, 1, 1});
    assembly->UpdateElementSizes();
    // Mirrored with the root, the panel reports a negative world size of the grown width.
    EXPECT_NEAR(SizeTools::GetSize(panel, true).x, -(0.8f + 0.5f * naturalWidth), 1e-5f);
    EXPECT_TRUE(Near(SizeTools::GetSize(leftPost, true), Vector3(-0.1f, 1.2f, 0.1f)));
}

TEST_F(AssemblyStretchTest, WithoutRootMeshThePartsTakeTheirNaturalSizes) {
    panel->SetLocalScale({2, 2, 2});
    leftPost->SetLocalScale({3, 1, 1});
    root->SetLocalScale({1.5f, 1, 1});
    assembly->UpdateElementSizes();
    EXPECT_TRUE(Near(SizeTools::GetSize(panel, true), Vector3(0.8f, 1, 0.02f)));
    EXPECT_TRUE(Near(SizeTools::GetSize(leftPost, true), Vector3(0.1f, 1.2f, 0.1f)));
}

TEST_F(AssemblyStretchTest, WithoutStretchingLayerEveryPartIsReset) {
    assembly->layers[1].canChangeSize = false;
    assembly->UpdateBoundsMesh();
    root->SetLocalScale({2, 0.5f, 1});
    assembly->UpdateElementSizes();
    EXPECT_TRUE(Near(SizeTools::GetSize(panel, true), Vector3(0.8f, 1, 0.02f)));
    EXPECT_TRUE(Near(SizeTools::GetSize(rightPost, true), Vector3(0.1f, 1.2f, 0.1f)));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Dynsize is "), 0);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "forcing default size to "), 3);
}

TEST_F(AssemblyStretchTest, OnlyTheFirstStretchingLayerStretchesAndLaterOnesAreLeftAlone) {
    auto* extra = Place(MakeBoxObject("Cap", root, {0, 0, 0}, {1, 0.1f, 0.1f}), {0, 1.2f, 0}, {1.25f, 1, 1});
    assembly->layers.push_back(Layer{"caps", true, {MakeItem(extra)}});
    assembly->UpdateBoundsMesh();
    root->SetLocalScale({1.5f, 1, 1});
    assembly->UpdateElementSizes();
    EXPECT_EQ(extra->GetLocalScale(), Vector3(1.25f, 1, 1));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "forcing default size to "), 2);
}

// ---- the same assembly under plain and mirrored roots ----

struct RootCase {
    const char* label;
    Vector3 parentScale;  // of an object above the root
    Vector3 rootScale;
    float grownPanelWidth;  // |world width| of the panel once the root is made 1.5 times wider
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.label; }

// The stretch fixture plus a door stop mirrored against the root on x: its box x 0..0.2 at
// x -0.05 covers -0.25..-0.05 in the root's axes, whichever way the root itself faces.
class MirroredRootTest : public AssemblyStretchTest, public testing::WithParamInterface<RootCase> {
protected:
    void SetUp() override {
        AssemblyStretchTest::SetUp();
        stop = Place(MakeBoxObject("Stop", root, {0, 0, -0.02f}, {0.2f, 0.5f, 0.02f}), {-0.05f, 0.3f, 0}, {-1, 1, 1});
        assembly->layers[0].items.push_back(MakeItem(stop));
        SceneObject* parent = Place(Engine::CreateObject("Site"), {1, 0, 1}, GetParam().parentScale);
        root->SetParent(parent, false);
        root->SetLocalScale(GetParam().rootScale);
    }

    SceneObject* stop = nullptr;
};

TEST_P(MirroredRootTest, BoundsInTheRootsAxesAreThoseOfAPlainRoot) {
    std::vector<Layer> panelOnly(1);
    panelOnly[0].items = {MakeItem(panel)};
    const BoundingBox panelBox = assembly->GetBounds(panelOnly);
    EXPECT_TRUE(Near(panelBox.GetMin(), Vector3(0.05f, 0.1f, -0.01f)));
    EXPECT_TRUE(Near(panelBox.GetMax(), Vector3(0.85f, 1.1f, 0.01f)));

    assembly->UpdateBoundsMesh();
    EXPECT_TRUE(Near(assembly->bounds.GetMin(), Vector3(-0.25f, 0, -0.05f)));
    EXPECT_TRUE(Near(assembly->bounds.GetMax(), Vector3(0.95f, 1.2f, 0.05f)));
    EXPECT_TRUE(Near(assembly->totalSize, Vector3(1.2f, 1.2f, 0.1f)));
    // Natural sizes, the stop's included (it is mirrored against the root, not scaled).
    EXPECT_TRUE(Near(assembly->layers[0].items[2].size, Vector3(0.2f, 0.5f, 0.04f)));
    EXPECT_TRUE(Near(assembly->layers[1].items[0].size, Vector3(0.8f, 1, 0.02f)));
}

TEST_P(MirroredRootTest, WiderRootStretchesTheInfillAsUnderAPlainRoot) {
    assembly->UpdateBoundsMesh();
    root->SetLocalScale(Vector3::Scale(GetParam().rootScale, Vector3(1.5f, 1, 1)));
    assembly->UpdateElementSizes();

    const Vector3 rootSigns(Engine::Mathf::Sign(SizeTools::GetScale(root, false).x), 1, Engine::Mathf::Sign(SizeTools::GetScale(root, false).z));
    // The panel follows the root's mirroring and grows by the root's growth; the frame keeps its size.
    EXPECT_NEAR(SizeTools::GetSize(panel, true).x, rootSigns.x * GetParam().grownPanelWidth, 1e-5f);
    EXPECT_NEAR(SizeTools::GetSize(panel, true).y, 1.0f, 1e-5f);
    EXPECT_GT(panel->GetLocalScale().x, 0.0f);
    EXPECT_TRUE(Near(SizeTools::GetSize(leftPost, true), Vector3::Scale(Vector3(0.1f, 1.2f, 0.1f), rootSigns)));
    EXPECT_TRUE(Near(SizeTools::GetSize(stop, true), Vector3::Scale(Vector3(-0.2f, 0.5f, 0.04f), rootSigns)));
    EXPECT_LT(stop->GetLocalScale().x, 0.0f);
}

// Natural root width 1.2: a root 1.5 times wider grows by 0.6 (0.8 + 0.6 = 1.4); a root already
// 1.5 wide made 2.25 wide grows by 1.2 x 1.25 = 1.5.
INSTANTIATE_TEST_SUITE_P(Roots, MirroredRootTest,
                         testing::Values(RootCase{"plain", {1, 1, 1}, {1, 1, 1}, 1.4f},
                                         RootCase{"mirroredOnX", {1, 1, 1}, {-1, 1, 1}, 1.4f},
                                         RootCase{"mirroredOnXAndZ", {1, 1, 1}, {-1, 1, -1}, 1.4f},
                                         RootCase{"mirroredAndScaled", {1, 1, 1}, {-1.5f, 1, 1}, 2.3f},
                                         RootCase{"underAMirroredParent", {-1, 1, 1}, {1, 1, 1}, 1.4f},
                                         RootCase{"mirroredUnderAMirroredParent", {-1, 1, 1}, {-1, 1, 1}, 1.4f}),
                         [](const testing::TestParamInfo<RootCase>& info) { return std::string(info.param.label); });

// ---- an axis on which no part counts ----

struct EmptyAxesCase {
    const char* label;
    Flags counted;
};

void PrintTo(const EmptyAxesCase& c, std::ostream* os) { *os << c.label; }

class EmptyAxisTest : public AssemblyStretchTest, public testing::WithParamInterface<EmptyAxesCase> {
protected:
    void SetUp() override {
        AssemblyStretchTest::SetUp();
        for (Layer& layer : assembly->layers)
            for (Item& item : layer.items) item.includeInBounds = GetParam().counted;
    }

    bool Counted(int axis) const { return GetParam().counted.ConvertToVector3()[axis] == 1.0f; }
};

TEST_P(EmptyAxisTest, BoxMeshIsFlatAndFinite) {
    assembly->UpdateBoundsMesh();
    const auto mesh = root->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 8);
    ASSERT_EQ(mesh->GetNormals().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(std::isfinite(mesh->GetVertices()[i][axis])) << "vertex " << i << " axis " << axis;
            EXPECT_TRUE(std::isfinite(mesh->GetNormals()[i][axis])) << "normal " << i << " axis " << axis;
            if (!Counted(axis)) {
                EXPECT_EQ(mesh->GetVertices()[i][axis], 0.0f) << "vertex " << i << " axis " << axis;
            }
        }
    }
    const Vector3 natural = SizeTools::GetSize(root, false);
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(natural[axis] == 0.0f, !Counted(axis)) << axis;
}

TEST_P(EmptyAxisTest, WiderRootGrowsTheInfillOnlyOnTheCountedAxes) {
    assembly->UpdateBoundsMesh();
    const Vector3 rootNatural = SizeTools::GetSize(root, false);
    root->SetLocalScale({1.5f, 1.5f, 1.5f});
    assembly->UpdateElementSizes();

    const Vector3 panelNatural(0.8f, 1, 0.02f);
    const Vector3 panelSize = SizeTools::GetSize(panel, true);
    for (int axis = 0; axis < 3; ++axis) {
        ASSERT_TRUE(std::isfinite(panel->GetLocalScale()[axis])) << axis;
        const float expected = panelNatural[axis] + (Counted(axis) ? 0.5f * rootNatural[axis] : 0.0f);
        EXPECT_NEAR(panelSize[axis], expected, 1e-5f) << axis;
    }
    EXPECT_TRUE(Near(SizeTools::GetSize(rightPost, true), Vector3(0.1f, 1.2f, 0.1f)));

    // Sizing the flat root on an empty axis keeps its scale there and says so.
    for (int axis = 0; axis < 3; ++axis) {
        if (Counted(axis)) continue;
        log.Clear();
        SizeTools::SetSize(root, static_cast<Quorvel::Enums::Axis>(axis), 2.0f);
        EXPECT_EQ(root->GetLocalScale()[axis], 1.5f) << axis;
        EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "Setting size of Gate"), 1) << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, EmptyAxisTest,
                         testing::Values(EmptyAxesCase{"noDepth", {true, true, false}}, EmptyAxesCase{"widthOnly", {true, false, false}},
                                         EmptyAxesCase{"noWidth", {false, true, true}}),
                         [](const testing::TestParamInfo<EmptyAxesCase>& info) { return std::string(info.param.label); });

TEST_F(AssemblyStretchTest, CopiesPointAtTheirOwnParts) {
    SceneObject* copy = Engine::Instantiate(root);
    auto* copied = copy->GetComponent<Assembly>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->layers.size(), 2u);
    SceneObject* copiedPanel = copied->layers[1].items[0].model.Get();
    ASSERT_NE(copiedPanel, nullptr);
    EXPECT_NE(copiedPanel, panel);
    EXPECT_EQ(copiedPanel->GetParent(), copy);
}

TEST_F(AssemblyStretchTest, ACopysBoxMeshIsItsOwnAndTheOriginalKeepsItsBox) {
    assembly->UpdateBoundsMesh();
    const std::shared_ptr<Engine::Mesh> original = root->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
    SceneObject* copy = Engine::Instantiate(root);
    auto* copied = copy->GetComponent<Assembly>();
    ASSERT_NE(copied, nullptr);
    // The copy's right post moved out: its box grows, the original's does not.
    copied->layers[0].items[1].model.Get()->SetLocalPosition(Vector3(1.5f, 0, 0));
    copied->UpdateBoundsMesh();
    const std::shared_ptr<Engine::Mesh> own = copy->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
    EXPECT_NE(own, original);
    EXPECT_TRUE(Near(SizeTools::GetSize(copy, true), Vector3(1.6f, 1.2f, 0.1f)));
    EXPECT_TRUE(Near(original->GetBounds().GetSize(), Vector3(1, 1.2f, 0.1f)));
    // Its next update refills its own mesh.
    copied->UpdateBoundsMesh();
    EXPECT_EQ(copy->GetComponent<Engine::MeshHolder>()->GetSharedMesh(), own);
}

}  // namespace
