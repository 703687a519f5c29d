#include "geometry/MeshTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeometryTestScene.h"
#include "platform/core/Log.h"

namespace {

using Engine::Vector3;
using GeometryTest::MakeBoxMesh;
using GeometryTest::MakeBoxObject;
using Quorvel::Tools::MeshTools;

class MeshToolsTest : public testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::Log::Capture log;
};

TEST_F(MeshToolsTest, UniqueCopyIsMadeOnceAndOnlyForThatObject) {
    auto shared = MakeBoxMesh("Board", {0, 0, 0}, {1, 1, 1});
    auto* left = Engine::CreateObject("Left");
    auto* right = Engine::CreateObject("Right");
    left->AddComponent<Engine::MeshHolder>()->SetSharedMesh(shared);
    right->AddComponent<Engine::MeshHolder>()->SetSharedMesh(shared);

    EXPECT_EQ(MeshTools::GetMesh(left, false), shared);
    EXPECT_TRUE(MeshTools::isOriginalMesh(left));

    auto unique = MeshTools::GetMesh(left, true);
    ASSERT_NE(unique, nullptr);
    EXPECT_NE(unique, shared);
    EXPECT_EQ(unique->name, "Board(Unique)");
    EXPECT_EQ(unique->GetVertices(), shared->GetVertices());
    EXPECT_EQ(left->GetComponent<Engine::MeshHolder>()->GetSharedMesh(), unique);
    EXPECT_EQ(right->GetComponent<Engine::MeshHolder>()->GetSharedMesh(), shared);
    EXPECT_EQ(shared->name, "Board");

    EXPECT_EQ(MeshTools::GetMesh(left, true), unique);
    EXPECT_EQ(MeshTools::GetMesh(left, false), unique);
    EXPECT_FALSE(MeshTools::isOriginalMesh(left));
    EXPECT_TRUE(MeshTools::isOriginalMesh(right));

    // Editing the copy leaves the shared mesh alone.
    unique->SetVertices({{5, 5, 5}});
    EXPECT_EQ(shared->GetVertexCount(), 8);
}

struct UniqueNameCase {
    const char* source;
    const char* unique;
};

class UniqueNameTest : public MeshToolsTest, public testing::WithParamInterface<UniqueNameCase> {};

TEST_P(UniqueNameTest, CopyNameIsCutAtTheFirstCopyMark) {
    auto* object = Engine::CreateObject("Part");
    object->AddComponent<Engine::MeshHolder>()->SetSharedMesh(MakeBoxMesh(GetParam().source, {0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(MeshTools::GetMesh(object, true)->name, GetParam().unique);
    EXPECT_EQ(MeshTools::GetUniqueMeshName(GetParam().source), GetParam().unique);
}

INSTANTIATE_TEST_SUITE_P(Names, UniqueNameTest,
                         testing::Values(UniqueNameCase{"Board", "Board(Unique)"}, UniqueNameCase{"Board(Clone)", "Board(Unique)"},
                                         UniqueNameCase{"Board(Instance)", "Board(Unique)"},
                                         UniqueNameCase{"Board(Clone)(Instance)", "Board(Unique)"},
                                         UniqueNameCase{"Board(Instance)x(Clone)", "Board(Unique)"},
                                         UniqueNameCase{"Board Instance", "Board Instance(Unique)"},
                                         UniqueNameCase{"Board (Clone)", "Board (Unique)"}));

struct OriginalNameCase {
    const char* name;
    const char* original;
};

class OriginalNameTest : public testing::TestWithParam<OriginalNameCase> {};

TEST_P(OriginalNameTest, FirstPieceBetweenTheMarks) {
    EXPECT_EQ(MeshTools::GetOriginalMeshName(GetParam().name), GetParam().original);
}

INSTANTIATE_TEST_SUITE_P(Names, OriginalNameTest,
                         testing::Values(OriginalNameCase{"VgTh", "VgTh"}, OriginalNameCase{"VgTh Instance(Unique)", "VgTh"},
                                         OriginalNameCase{"VgTh(Clone)", "VgTh"}, OriginalNameCase{"VgTh (Instance)", "VgTh "},
                                         OriginalNameCase{"(Clone)VgTh(Unique)", "VgTh"}, OriginalNameCase{"VgTh(Unique)Rest", "VgTh"},
                                         OriginalNameCase{"(Unique)", ""}, OriginalNameCase{"", ""}));

TEST_F(MeshToolsTest, MissingObjectHolderOrMesh) {
    EXPECT_EQ(MeshTools::GetMesh(nullptr, true), nullptr);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning, "Requested mesh of null object - return null"));
    auto* bare = Engine::CreateObject("Bare");
    EXPECT_EQ(MeshTools::GetMesh(bare, true), nullptr);
    EXPECT_FALSE(MeshTools::HasMeshFilter(bare));
    bare->AddComponent<Engine::MeshHolder>();
    EXPECT_TRUE(MeshTools::HasMeshFilter(bare));
    EXPECT_EQ(MeshTools::GetMesh(bare, true), nullptr);
    EXPECT_TRUE(MeshTools::isOriginalMesh(bare));
    EXPECT_TRUE(MeshTools::isOriginalMesh(static_cast<const Engine::Mesh*>(nullptr)));
    EXPECT_FALSE(MeshTools::HasMeshFilter(nullptr));
}

TEST_F(MeshToolsTest, SetMeshAssignsAndRecomputesTheBox) {
    auto* object = Engine::CreateObject("Part");
    auto mesh = std::make_shared<Engine::Mesh>("Loose");
    mesh->SetVertices({{-1, 0, 0}, {3, 2, 1}});
    EXPECT_FALSE(MeshTools::SetMesh(object, mesh));
    EXPECT_FALSE(MeshTools::SetMesh(nullptr, mesh));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning, "Requested mesh of null object - return null"));

    object->AddComponent<Engine::MeshHolder>();
    EXPECT_TRUE(MeshTools::SetMesh(object, mesh));
    EXPECT_EQ(object->GetComponent<Engine::MeshHolder>()->GetSharedMesh(), mesh);
    EXPECT_EQ(mesh->GetBounds().GetMin(), Vector3(-1, 0, 0));
    EXPECT_EQ(mesh->GetBounds().GetMax(), Vector3(3, 2, 1));
}

TEST_F(MeshToolsTest, UniquenessFollowsTheNameOnly) {
    Engine::Mesh original("Board");
    Engine::Mesh copy("Board(Unique)");
    Engine::Mesh inner("Board(Unique) Instance");
    EXPECT_TRUE(MeshTools::isOriginalMesh(&original));
    EXPECT_FALSE(MeshTools::isOriginalMesh(&copy));
    EXPECT_TRUE(MeshTools::isOriginalMesh(&inner));
}

// Uniqueness is read from the mesh's name alone: a copy of an object made after its mesh became
// unique shares that mesh and takes it as its own unique one, so edits through either reach both.
TEST_F(MeshToolsTest, CopiesOfAnObjectShareItsUniqueMesh) {
    auto* board = MakeBoxObject("Board", nullptr, {0, 0, 0}, {1, 1, 1});
    auto unique = MeshTools::GetMesh(board, true);
    auto* copy = Engine::Instantiate(board);
    EXPECT_EQ(copy->GetComponent<Engine::MeshHolder>()->GetSharedMesh(), unique);
    EXPECT_FALSE(MeshTools::isOriginalMesh(copy));

    auto forCopy = MeshTools::GetMesh(copy, true);
    EXPECT_EQ(forCopy, unique) << "no second copy is made for the copy";
    EXPECT_EQ(forCopy->name, "Board(Unique)");
    forCopy->SetVertices({{2, 2, 2}});
    EXPECT_EQ(MeshTools::GetMesh(board, false)->GetVertices(), (std::vector<Vector3>{{2, 2, 2}}));
}

TEST_F(MeshToolsTest, CopyMadeBeforeTheMeshBecameUniqueGetsItsOwn) {
    auto* board = MakeBoxObject("Board", nullptr, {0, 0, 0}, {1, 1, 1});
    auto* copy = Engine::Instantiate(board);
    auto forBoard = MeshTools::GetMesh(board, true);
    auto forCopy = MeshTools::GetMesh(copy, true);
    EXPECT_NE(forCopy, forBoard);
    EXPECT_EQ(forCopy->name, "Board(Unique)");
    forCopy->SetVertices({{2, 2, 2}});
    EXPECT_EQ(forBoard->GetVertexCount(), 8);
}

}  // namespace

namespace {

// A unit square replaced by one of more sections reads the same light-map island; a mesh
// without light-map coordinates, or one whose vertices lie on a line, carries nothing.
TEST(LightMapCoordinates, CarryThePlaneMapOfTheReplacedMesh) {
    const auto island = [](const Vector3& p) { return Engine::Vector2(0.2f + 0.25f * p.x, 0.5f + 0.4f * p.y); };
    Engine::Mesh square;
    square.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0.02f}, {1, 1, 0.02f}});
    std::vector<Engine::Vector2> coords;
    for (const Vector3& p : square.GetVertices()) coords.push_back(island(p));
    square.SetUV2(coords);

    Engine::Mesh sections;
    std::vector<Vector3> points;
    for (int k = 0; k < 10; ++k) points.insert(points.end(), {Vector3(k / 9.0f, 0, 0), Vector3(k / 9.0f, 1, 0)});
    sections.SetVertices(points);
    sections.SetUV2(std::vector<Engine::Vector2>(points.size(), Engine::Vector2(0.9f, 0.9f)));
    ASSERT_TRUE(MeshTools::CarryLightMapCoordinates(square, sections));
    ASSERT_EQ(sections.GetUV2().size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(sections.GetUV2()[i].x, island(points[i]).x, 1e-5f) << i;
        EXPECT_NEAR(sections.GetUV2()[i].y, island(points[i]).y, 1e-5f) << i;
    }

    Engine::Mesh bare;
    bare.SetVertices(square.GetVertices());
    Engine::Mesh line;
    line.SetVertices({{0, 0, 0}, {0.5f, 0.5f, 0}, {1, 1, 0}});
    line.SetUV2({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    for (const Engine::Mesh* from : {&bare, &line}) {
        Engine::Mesh to = sections;
        EXPECT_FALSE(MeshTools::CarryLightMapCoordinates(*from, to));
        EXPECT_EQ(to.GetUV2(), sections.GetUV2());
    }
}

}  // namespace
