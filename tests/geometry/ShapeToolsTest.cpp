// Zone reshaping through the request queue, with real mesh-data files in a shipped-assets folder
// reached through the "meshData" file preset and fetched in the frame loop.
#include "geometry/ShapeTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "geometry/IAppliedShape.h"
#include "geometry/MeshTools.h"
#include "io/FileManager.h"
#include "io/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/StorageRoots.h"
#include "platform/serialization/MeshZonesData.h"
#include "support/TestSupport.h"

namespace {

using Configuration::ZoneOffsetData;
using Engine::Vector3;
using Quorvel::Tools::MeshModifiers::ShapeData;
using Quorvel::Tools::MeshModifiers::ShapeTools;
using Level = Engine::Log::Level;

class AppliedShape : public Engine::ComponentOf<AppliedShape>, public Configuration::IAppliedShape {
public:
    std::vector<ZoneOffsetData> recorded;
    int records = 0;
    void SetAppliedShape(const std::vector<ZoneOffsetData>& zonePositions) override {
        recorded = zonePositions;
        ++records;
    }
};

// Four vertices on the x axis at 0, 1, 2, 3; zones 0 = {0}, 1 = {1}, 2 = {2, 3}.
Engine::MeshZonesData ThreeZones() {
    Engine::MeshZonesData record;
    record.vertices = std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    record.uv = std::vector<Engine::Vector2>{{0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}};
    record.triangles = std::vector<std::int32_t>{0, 1, 2, 1, 3, 2};
    record.zones = std::vector<Engine::MeshZonesData::Zone>{std::vector<std::int32_t>{0}, std::vector<std::int32_t>{1},
                                                             std::vector<std::int32_t>{2, 3}};
    return record;
}

class ShapeToolsTest : public testing::Test {
protected:
    ShapeToolsTest() {
        std::filesystem::create_directories(shipped_.Path() / "meshData");
        Engine::StorageRoots::SetShippedAssetsRoot(shipped_.Path().string());
        hook_ = Engine::FetchDelivery::Install(runtime);
        Engine::SceneObject* files = runtime.CreateObject("files");
        files->SetActive(false);
        auto* paths = files->AddComponent<Quorvel::IO::Paths>();
        paths->folderPresets = {{"meshData", Quorvel::IO::AccessType::SystemIO, Quorvel::IO::PresetPath::StreamingAssets, "meshData"}};
        files->AddComponent<Quorvel::IO::FileManager>()->filePresets = {{"meshData", "meshData", "dat"}};
        files->SetActive(true);
        runtime.Step(0.02f);
    }
    ~ShapeToolsTest() override {
        Engine::Fetcher::Shared().CancelAll();
        runtime.RemoveFrameHook(hook_);
    }

    void PutMeshData(const std::string& name, const Engine::MeshZonesData& record) {
        const auto bytes = record.Write();
        ASSERT_TRUE(bytes.Ok());
        PutBytes(name, std::string(bytes.GetValue().begin(), bytes.GetValue().end()));
    }
    void PutBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(shipped_.Path() / "meshData" / (name + ".dat"), std::ios::binary) << bytes;
    }

    // A part whose mesh has the rest positions of ThreeZones, named after its source mesh.
    Engine::SceneObject* Part(const std::string& name, const std::string& meshName, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* part = runtime.CreateObject(name, parent);
        auto mesh = std::make_shared<Engine::Mesh>(meshName);
        mesh->SetVertices(*ThreeZones().vertices);
        mesh->SetUV(*ThreeZones().uv);
        mesh->SetTriangles(*ThreeZones().triangles);
        part->AddComponent<Engine::MeshHolder>()->SetSharedMesh(mesh);
        return part;
    }

    static std::vector<float> Xs(Engine::SceneObject* part) {
        std::vector<float> xs;
        for (const Vector3& v : Quorvel::Tools::MeshTools::GetMesh(part, false)->GetVertices()) xs.push_back(v.x);
        return xs;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Step(0.02f);
    }

    TestSupport::TempDir shipped_;
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    int hook_ = 0;
};

TEST_F(ShapeToolsTest, OffsetsNamingOneZonePutTheOthersBackAtRest) {
    PutMeshData("Traverse", ThreeZones());
    Engine::SceneObject* part = Part("Traverse", "Traverse");
    ShapeTools::RequestMeshModification(part, {{0, {5, 0, 0}}, {1, {5, 0, 0}}});
    EXPECT_FALSE(part->activeSelf());
    Frames(3);
    ASSERT_TRUE(ShapeTools::IsIdle());
    EXPECT_EQ(Xs(part), (std::vector<float>{5, 6, 2, 3}));

    ShapeTools::RequestMeshModification(part, {{2, {1, 0, 0}}});
    Frames(3);
    EXPECT_EQ(Xs(part), (std::vector<float>{0, 1, 3, 4}));
    EXPECT_TRUE(part->activeSelf());
    // Texture coordinates of moved vertices follow their position (x, y).
    EXPECT_FLOAT_EQ(Quorvel::Tools::MeshTools::GetMesh(part, false)->GetUV()[3].x, 4.0f);
    EXPECT_FLOAT_EQ(Quorvel::Tools::MeshTools::GetMesh(part, false)->GetBounds().GetMax().x, 4.0f);
    // The second request read no file: the rest data is kept per file.
    EXPECT_EQ(log.CountContaining(Level::Info, "Closing Request 1/1"), 2);
}

TEST_F(ShapeToolsTest, TwoRequestsInOneFrameRunOneAfterTheOther) {
    PutMeshData("A", ThreeZones());
    PutMeshData("B", ThreeZones());
    Engine::SceneObject* element = runtime.CreateObject("Element");
    auto* record = element->AddComponent<AppliedShape>();
    Engine::SceneObject* a = Part("A", "A", element);
    Engine::SceneObject* b = Part("B", "B");
    ShapeTools::RequestMeshModification(a, {{2, {1, 0, 0}}});
    ShapeTools::RequestMeshModification(b, {{2, {2, 0, 0}}, {2, {9, 0, 0}}});  // the first entry of a zone counts
    EXPECT_TRUE(log.Has(Level::Info, "Mesh processor is not available - Request has been queued"));
    EXPECT_FALSE(ShapeTools::IsIdle());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    for (int i = 0; i < 20 && !ShapeTools::IsIdle(); ++i) Frames(1);
    ASSERT_TRUE(ShapeTools::IsIdle());
    EXPECT_EQ(Xs(a), (std::vector<float>{0, 1, 3, 4}));
    EXPECT_EQ(Xs(b), (std::vector<float>{0, 1, 4, 5}));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // The element above the part records what was applied.
    EXPECT_EQ(record->recorded, (std::vector<ZoneOffsetData>{{2, {1, 0, 0}}}));
    // A closes before B starts.
    std::vector<std::string> order;
    for (const auto& line : log.Lines())
        if (line.text.starts_with("Processing shape request") || line.text.starts_with("Closing Request")) order.push_back(line.text);
    EXPECT_EQ(order, (std::vector<std::string>{"Processing shape request for Element/A", "Closing Request 1/2",
                                               "Processing shape request for null/B", "Closing Request 1/1"}));
    EXPECT_TRUE(log.Has(Level::Info, "All shapeRequests processed"));
}

TEST_F(ShapeToolsTest, FailuresCloseTheRequestAndShowThePartInItsOwnShape) {
    PutBytes("Cut", std::string("\x00\x01\x00\x00\x00\xff\xff", 7));
    struct Case {
        const char* mesh;
        Level level;
        const char* line;
    } cases[] = {
        {"Absent", Level::Warning, "ABORTING REQUEST - File not found: "},
        {"Cut", Level::Error, "meshData is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        Engine::SceneObject* part = Part(c.mesh, c.mesh);
        ShapeTools::RequestMeshModification(part, {{2, {1, 0, 0}}});
        for (int i = 0; i < 10 && !ShapeTools::IsIdle(); ++i) Frames(1);
        EXPECT_TRUE(ShapeTools::IsIdle());
        EXPECT_TRUE(part->activeSelf());
        EXPECT_EQ(Xs(part), (std::vector<float>{0, 1, 2, 3}));
        EXPECT_EQ(log.CountContaining(c.level, c.line), 1);
    }
}

TEST_F(ShapeToolsTest, ADestroyedPartIsSkippedAndAPartHiddenBeforeIsShown) {
    PutMeshData("A", ThreeZones());
    Engine::SceneObject* gone = Part("Gone", "A");
    Engine::SceneObject* hidden = Part("Hidden", "A");
    hidden->SetActive(false);
    ShapeTools::RequestMeshModification(hidden, {{0, {1, 0, 0}}});
    ShapeTools::RequestMeshModification(gone, {});
    runtime.DestroyImmediate(gone);
    for (int i = 0; i < 10 && !ShapeTools::IsIdle(); ++i) Frames(1);
    EXPECT_TRUE(ShapeTools::IsIdle());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(Xs(hidden), (std::vector<float>{1, 1, 2, 3}));
    EXPECT_TRUE(log.Has(Level::Warning, "Invalid shape request - skipping"));

    // A part destroyed while its own file is on its way: the request closes, nothing is recorded.
    Engine::SceneObject* late = Part("Late", "Late");
    PutMeshData("Late", ThreeZones());
    ShapeTools::RequestMeshModification(late, {});
    runtime.DestroyImmediate(late);
    for (int i = 0; i < 10 && !ShapeTools::IsIdle(); ++i) Frames(1);
    EXPECT_TRUE(ShapeTools::IsIdle());
    EXPECT_TRUE(log.Has(Level::Warning, "Shapedata's obj is null - probably destroyed\nUnable to set zone positions on elementHelper"));
}

TEST_F(ShapeToolsTest, ZoneOffsetsReplaceAndAVertexInTwoZonesTakesTheLater) {
    Engine::MeshZonesData record = ThreeZones();
    (*record.zones)[1] = std::vector<std::int32_t>{1, 2};
    PutMeshData("Overlap", record);
    Engine::SceneObject* part = Part("Overlap", "Overlap");
    ShapeTools::ApplyConfig(part, {{1, {1, 0, 0}}, {2, {10, 0, 0}}});
    EXPECT_EQ(Xs(part), (std::vector<float>{0, 2, 12, 13}));
    ShapeTools::ApplyConfig(part, {{1, {1, 0, 0}}, {2, {10, 0, 0}}});
    EXPECT_EQ(Xs(part), (std::vector<float>{0, 2, 12, 13}));

    // SetZonePositions leaves the zones without an entry where they are.
    ShapeData data;
    data.obj = part;
    data.mesh = Quorvel::Tools::MeshTools::GetMesh(part, true);
    ASSERT_TRUE(ShapeTools::LoadMeshData("Overlap", data.originalMesh));
    data.InitTransformedMesh();
    ShapeTools::SetZonePositions(data, {{0, {3, 0, 0}}});
    EXPECT_EQ(Xs(part), (std::vector<float>{3, 1, 2, 3}));
    ShapeTools::SetZonePositions(data, {{7, {3, 0, 0}}});  // no such zone
    EXPECT_EQ(Xs(part), (std::vector<float>{3, 1, 2, 3}));
}

TEST_F(ShapeToolsTest, ARecordThatDoesNotFitItsMeshIsRefused) {
    Engine::MeshZonesData record = ThreeZones();
    (*record.zones)[0] = std::vector<std::int32_t>{0, 40};
    PutMeshData("Wild", record);
    Engine::SceneObject* part = Part("Wild", "Wild");
    ShapeTools::RequestMeshModification(part, {{0, {1, 0, 0}}});
    for (int i = 0; i < 10 && !ShapeTools::IsIdle(); ++i) Frames(1);
    EXPECT_TRUE(part->activeSelf());
    EXPECT_EQ(Xs(part), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(log.CountContaining(Level::Error, "names vertex 40 of 4"), 1);
}

}  // namespace

namespace {

// A 4 x 3 grid whose columns form zones 0 (x = 0, 1) and 1 (x = 2, 3); the middle vertices of
// column 1 also stand in no zone, so that zone and no-zone borders both occur.
TEST_F(ShapeToolsTest, NormalsAfterReshapingAreThoseOfTheNewShape) {
    Engine::MeshZonesData record;
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> triangles;
    std::vector<std::int32_t> left, right;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            vertices.emplace_back(static_cast<float>(c), static_cast<float>(r), 0.0f);
            const int i = r * 4 + c;
            if (c < 2 && !(c == 1 && r == 1)) left.push_back(i);
            if (c >= 2) right.push_back(i);
        }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            const int i = r * 4 + c;
            triangles.insert(triangles.end(), {i, i + 4, i + 1, i + 1, i + 4, i + 5});
        }
    record.vertices = vertices;
    record.uv = std::vector<Engine::Vector2>(vertices.size());
    record.triangles = triangles;
    record.zones = std::vector<Engine::MeshZonesData::Zone>{left, right};
    PutMeshData("Grid", record);
    Engine::SceneObject* part = runtime.CreateObject("Grid");
    auto mesh = std::make_shared<Engine::Mesh>("Grid");
    mesh->SetVertices(vertices);
    mesh->SetTriangles(std::vector<int>(triangles.begin(), triangles.end()));
    mesh->RecalculateNormals();
    part->AddComponent<Engine::MeshHolder>()->SetSharedMesh(mesh);
    for (const auto& offsets : {std::vector<ZoneOffsetData>{{1, {0, 0, 0.7f}}}, std::vector<ZoneOffsetData>{{0, {0, 0, -0.3f}}, {1, {0.2f, 0, 0.5f}}},
                                std::vector<ZoneOffsetData>{}}) {
        ShapeTools::ApplyConfig(part, offsets);
        const auto shaped = Quorvel::Tools::MeshTools::GetMesh(part, false);
        const std::vector<Vector3> expected = shaped->ComputeNormals();
        ASSERT_EQ(shaped->GetNormals().size(), expected.size());
        for (std::size_t v = 0; v < expected.size(); ++v) {
            EXPECT_NEAR(shaped->GetNormals()[v].x, expected[v].x, 1e-5f) << v;
            EXPECT_NEAR(shaped->GetNormals()[v].z, expected[v].z, 1e-5f) << v;
        }
    }
}

}  // namespace
