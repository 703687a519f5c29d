// The generated files as files: mesh data against the meshes that use it, the panel templates a
// form swaps in, the snap joints, the opening controller, and the generation's determinism.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "TemplateContent.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/resources/Resources.h"
#include "platform/resources/StorageRoots.h"
#include "platform/serialization/MeshZonesData.h"
#include "platform/serialization/MeshZonesDirectReader.h"
#include "product/TemplateLoader.h"
#include "support/TestSupport.h"
#include "templates/TemplateGenerator.h"

namespace {

using Configuration::TemplateLoader;
using Engine::SceneObject;
using nlohmann::json;
using namespace TemplateTest;
namespace fs = std::filesystem;

// Every mesh drawn anywhere in the hierarchy (template objects included), by name.
void CollectMeshes(SceneObject* object, std::map<std::string, std::shared_ptr<Engine::Mesh>>& meshes) {
    if (const auto* holder = object->GetComponent<Engine::MeshHolder>(); holder && holder->GetSharedMesh())
        meshes[holder->GetSharedMesh()->name] = holder->GetSharedMesh();
    for (int i = 0; i < object->GetChildCount(); ++i) CollectMeshes(object->GetChild(i), meshes);
}

std::vector<std::string> AllTemplatePaths() {
    std::vector<std::string> paths = ProductTemplatePaths();
    for (const std::string& panel : Quorvel::Templates::TemplateGenerator::PanelTemplates()) paths.push_back("tole/" + panel);
    return paths;
}

using GeneratedFilesTest = TemplateFixture;

TEST_F(GeneratedFilesTest, EveryMeshDataFileReadsBackAndMatchesItsMesh) {
    std::map<std::string, std::shared_ptr<Engine::Mesh>> meshes;
    for (const std::string& path : AllTemplatePaths()) {
        SceneObject* root = TemplateLoader::Instantiate(path);
        ASSERT_NE(root, nullptr) << path;
        CollectMeshes(root, meshes);
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(AssetsRoot() / "meshData")) {
        ++files;
        const std::string name = entry.path().stem().string();
        const auto data = Engine::MeshZonesData::ReadFile(entry.path());
        ASSERT_TRUE(data.Ok()) << name << ": " << data.Error();
        const Engine::MeshZonesData& record = data.GetValue();
        // Our files take the one-pass decoder, not the general reader several times slower.
        const std::string bytes = TestSupport::ReadTextFile(entry.path());
        EXPECT_TRUE(Engine::ReadMeshZonesDirect(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), {}))
            << name << " is not in our layout";
        const auto mesh = meshes.find(name);
        ASSERT_NE(mesh, meshes.end()) << name << " is the data of no mesh";
        const int count = mesh->second->GetVertexCount();
        ASSERT_TRUE(record.vertices && record.uv && record.triangles && record.zones) << name;
        EXPECT_EQ(record.vertices->size(), static_cast<std::size_t>(count)) << name;
        EXPECT_EQ(*record.vertices, mesh->second->GetVertices()) << name << ": rest positions are the mesh's own";
        EXPECT_EQ(record.uv->size(), static_cast<std::size_t>(count)) << name;
        EXPECT_EQ(std::vector<int>(record.triangles->begin(), record.triangles->end()), mesh->second->GetTriangles()) << name;
        ASSERT_FALSE(record.zones->empty()) << name;
        std::vector<int> zonesOfVertex(static_cast<std::size_t>(count), 0);
        for (const auto& zone : *record.zones) {
            ASSERT_TRUE(zone.has_value()) << name;
            ASSERT_FALSE(zone->empty()) << name;
            for (const std::int32_t vertex : *zone) {
                ASSERT_GE(vertex, 0) << name;
                ASSERT_LT(vertex, count) << name;
                ++zonesOfVertex[static_cast<std::size_t>(vertex)];
            }
        }
        for (int v = 0; v < count; ++v) EXPECT_EQ(zonesOfVertex[static_cast<std::size_t>(v)], 1) << name << " vertex " << v << " is in one zone";
    }
    EXPECT_EQ(files, Generated().meshDataFiles);
}

struct PanelCase {
    const char* name;
    std::size_t zones;
};

class PanelTemplateTest : public TemplateFixture, public testing::WithParamInterface<PanelCase> {};

// A panel is a unit square: bottom vertices in the first half of the zones, top ones in the
// second, station k at x = k / (stations - 1).
TEST_P(PanelTemplateTest, PanelsAreUnitSquaresInStations) {
    const PanelCase& c = GetParam();
    SceneObject* root = TemplateLoader::Instantiate(std::string("tole/") + c.name);
    ASSERT_NE(root, nullptr);
    const auto& mesh = root->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, c.name);
    EXPECT_NEAR(mesh->GetBounds().GetMin().x, 0.0f, 1e-6f);
    EXPECT_NEAR(mesh->GetBounds().GetMax().x, 1.0f, 1e-6f);
    EXPECT_NEAR(mesh->GetBounds().GetMin().y, 0.0f, 1e-6f);
    EXPECT_NEAR(mesh->GetBounds().GetMax().y, 1.0f, 1e-6f);
    const auto data = Engine::MeshZonesData::ReadFile(AssetsRoot() / "meshData" / (std::string(c.name) + ".dat"));
    ASSERT_TRUE(data.Ok()) << data.Error();
    const auto& zones = *data.GetValue().zones;
    ASSERT_EQ(zones.size(), c.zones);
    const std::size_t stations = c.zones / 2;
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const float x = static_cast<float>(z % stations) / static_cast<float>(stations - 1);
        const float y = z < stations ? 0.0f : 1.0f;
        for (const std::int32_t vertex : *zones[z]) {
            EXPECT_NEAR(mesh->GetVertices()[static_cast<std::size_t>(vertex)].x, x, 1e-6f) << c.name << " zone " << z;
            EXPECT_NEAR(mesh->GetVertices()[static_cast<std::size_t>(vertex)].y, y, 1e-6f) << c.name << " zone " << z;
        }
    }
    const auto& materials = root->GetComponent<Engine::MeshRendererComponent>()->GetSharedMaterials();
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0]->name, "tole_centrale");
    EXPECT_EQ(materials[1]->name, "tole_ext");
    EXPECT_EQ(materials[2]->name, "tole_int");
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelTemplateTest,
                         testing::Values(PanelCase{"pan_remp_10s", 20}, PanelCase{"pan_remp_10s18mm", 20}, PanelCase{"pan_remp_2s", 4},
                                         PanelCase{"pan_remp_2s18mm", 4}),
                         [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// Front faces: every triangle of a loaded mesh winds clockwise seen along its vertex normals, the
// engine's convention, after the file's counter-clockwise glTF triangles were converted.
TEST_F(GeneratedFilesTest, LoadedTrianglesFaceTheirNormals) {
    SceneObject* root = TemplateLoader::Instantiate("tole/pan_remp_10s18mm");
    ASSERT_NE(root, nullptr);
    const auto& mesh = root->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
    const auto& vertices = mesh->GetVertices();
    const auto& normals = mesh->GetNormals();
    const std::vector<int> triangles = mesh->GetTriangles();
    ASSERT_FALSE(triangles.empty());
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const auto a = vertices[static_cast<std::size_t>(triangles[t])];
        const auto facing = Engine::Vector3::Cross(vertices[static_cast<std::size_t>(triangles[t + 1])] - a,
                                                   vertices[static_cast<std::size_t>(triangles[t + 2])] - a);
        EXPECT_GT(Engine::Vector3::Dot(facing, normals[static_cast<std::size_t>(triangles[t])]), 0.0f) << "triangle " << t / 3;
    }
    // The street side of a panel faces -z: its skin lies in front of the 18 mm core.
    EXPECT_NEAR(mesh->GetBounds().GetMin().z, -0.009f - 0.0015f, 1e-5f);
}

TEST_F(GeneratedFilesTest, SnapJointsNameEachOther) {
    const std::set<std::string> expected = {"Left", "Right", "LeftK", "RightK", "LeftC", "RightC", "LeftGC", "RightGC", "LeftM", "RightM"};
    std::map<std::string, std::string> connects;
    for (const std::string& id : expected) {
        const auto text = Engine::Resources::LoadText("SideJoint_" + id);
        ASSERT_NE(text, nullptr) << id;
        const json joint = json::parse(*text);
        EXPECT_EQ(joint.at("kind"), "SideJoint");
        EXPECT_EQ(joint.at("id"), id);
        connects[id] = joint.at("connectsToIDs").get<std::string>();
    }
    for (const auto& [id, list] : connects) {
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(';', start), list.size());
            const std::string other = list.substr(start, end - start);
            EXPECT_TRUE(expected.count(other)) << id << " names " << other;
            // A joint pair mates when either lists the other; here both do.
            EXPECT_NE((";" + connects[other] + ";").find(";" + id + ";"), std::string::npos) << other << " does not name " << id;
            start = end + 1;
        }
    }
}

TEST_F(GeneratedFilesTest, TheOpeningControllerToggles) {
    Engine::Log::Capture capture;
    const auto controller = Engine::AnimatorController::Load("anim/Portail.controller");
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(controller->IsEmpty()) << controller->GetError();
    EXPECT_GE(controller->FindParameter("toggle"), 0);
    const int closed = controller->FindState("Ferme");
    const int open = controller->FindState("Ouvert");
    ASSERT_GE(closed, 0);
    ASSERT_GE(open, 0);
    EXPECT_EQ(controller->GetDefaultState(), closed);
    EXPECT_EQ(controller->GetStates()[static_cast<std::size_t>(open)].property, "animationProgress");
    EXPECT_FLOAT_EQ(controller->GetStates()[static_cast<std::size_t>(open)].to, 1.0f);
    EXPECT_EQ(controller->GetStates()[static_cast<std::size_t>(closed)].transitions.at(0).targetState, open);
    EXPECT_EQ(controller->GetStates()[static_cast<std::size_t>(open)].transitions.at(0).targetState, closed);
}

TEST_F(GeneratedFilesTest, GenerationIsDeterministic) {
    std::string error;
    const auto again = Quorvel::Templates::TemplateGenerator::Generate(ProductSources(), error);
    ASSERT_TRUE(again) << error;
    ASSERT_EQ(again->files.size(), Generated().files.size());
    for (const auto& [path, bytes] : Generated().files) {
        const auto found = again->files.find(path);
        ASSERT_NE(found, again->files.end()) << path;
        EXPECT_TRUE(found->second == bytes) << path << " differs between two runs";
    }
    // What was written is what was generated.
    for (const auto& [path, bytes] : Generated().files) {
        std::ifstream in(AssetsRoot() / path, std::ios::binary);
        const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(written == bytes) << path;
    }
}

TEST_F(GeneratedFilesTest, LoadingTwiceBuildsTheSameHierarchy) {
    for (const std::string& path : AllTemplatePaths()) {
        SceneObject* first = TemplateLoader::Instantiate(path);
        Engine::Resources::UnloadUnusedResources();
        SceneObject* second = TemplateLoader::Instantiate(path);
        ASSERT_NE(first, nullptr) << path;
        ASSERT_NE(second, nullptr) << path;
        std::vector<std::pair<SceneObject*, SceneObject*>> pending = {{first, second}};
        while (!pending.empty()) {
            auto [a, b] = pending.back();
            pending.pop_back();
            ASSERT_EQ(a->name, b->name) << path;
            EXPECT_EQ(a->GetLocalPosition(), b->GetLocalPosition()) << path << " " << a->name;
            EXPECT_EQ(a->GetLocalScale(), b->GetLocalScale()) << path << " " << a->name;
            EXPECT_EQ(a->GetComponentCount(), b->GetComponentCount()) << path << " " << a->name;
            ASSERT_EQ(a->GetChildCount(), b->GetChildCount()) << path << " " << a->name;
            for (int i = 0; i < a->GetChildCount(); ++i) pending.emplace_back(a->GetChild(i), b->GetChild(i));
        }
    }
}

TEST_F(GeneratedFilesTest, TheBinaryContainerGivesTheSameTemplate) {
    const auto seeds = Quorvel::Templates::TemplateGenerator::FuzzSeeds(Generated());
    ASSERT_TRUE(seeds.count("pan_remp_2s.gltf") && seeds.count("pan_remp_2s.glb"));
    SceneObject* text = TemplateLoader::BuildFromBytes(seeds.at("pan_remp_2s.gltf"), "text");
    SceneObject* binary = TemplateLoader::BuildFromBytes(seeds.at("pan_remp_2s.glb"), "binary");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(binary, nullptr);
    const auto& a = text->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
    const auto& b = binary->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
    EXPECT_EQ(a->GetVertices(), b->GetVertices());
    EXPECT_EQ(a->GetTriangles(), b->GetTriangles());
    EXPECT_EQ(a->GetUV(), b->GetUV());
}

// Stored paths name a template without extension: a file with any of the loader's template
// extensions is found by that path, and the generator writes the first of them.
TEST_F(GeneratedFilesTest, EveryTemplateExtensionLoadsByThePathWithoutIt) {
    const auto seeds = Quorvel::Templates::TemplateGenerator::FuzzSeeds(Generated());
    TestSupport::TempDir shipped;
    Engine::StorageRoots::SetShippedAssetsRoot(shipped.Path().string());
    for (const std::string_view extension : TemplateLoader::kTemplateExtensions) {
        const std::string seed = "pan_remp_2s" + std::string(extension);
        ASSERT_TRUE(seeds.count(seed)) << seed;
        const fs::path file = shipped / ("Resources/probe/by" + std::string(extension.substr(1)) + std::string(extension));
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(seeds.at(seed).data()), static_cast<std::streamsize>(seeds.at(seed).size()));
        const std::string path = "probe/by" + std::string(extension.substr(1));
        SceneObject* root = TemplateLoader::Instantiate(path);
        ASSERT_NE(root, nullptr) << path;
        EXPECT_NE(root->GetComponent<Engine::MeshHolder>(), nullptr) << path;
    }
    Engine::StorageRoots::SetShippedAssetsRoot(AssetsRoot().string());
    // A stored path written with the extension loads the same template.
    SceneObject* stored = TemplateLoader::Instantiate("3D/Portail/PortailLisse.gltf");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, TemplateLoader::Instantiate("3D/Portail/PortailLisse")->name);
    for (const auto& [relative, bytes] : Generated().files) {
        if (relative.rfind("Resources/3D/", 0) == 0 || relative.rfind("Resources/tole/", 0) == 0) {
            EXPECT_TRUE(relative.ends_with(TemplateLoader::kTemplateExtensions.front())) << relative;
        }
    }
}

struct StoredPathCase {
    const char* stored;
    const char* resource;
};

class StoredTemplatePathTest : public testing::TestWithParam<StoredPathCase> {};

TEST_P(StoredTemplatePathTest, IsCutAtTheFirstTemplateExtension) {
    EXPECT_EQ(TemplateLoader::ResourcePath(GetParam().stored), GetParam().resource);
}

INSTANTIATE_TEST_SUITE_P(Paths, StoredTemplatePathTest,
                         testing::Values(StoredPathCase{"3D/Vg/VgTh", "3D/Vg/VgTh"}, StoredPathCase{"3D/Vg/VgTh.gltf", "3D/Vg/VgTh"},
                                         StoredPathCase{"3D/Vg/VgTh.glb", "3D/Vg/VgTh"},
                                         StoredPathCase{"3D/Vg/VgTh.gltf/extra.glb", "3D/Vg/VgTh"},
                                         StoredPathCase{"3D/Vg/VgTh.glb.gltf", "3D/Vg/VgTh"},
                                         StoredPathCase{"3D/Vg/VgTh.json", "3D/Vg/VgTh.json"}, StoredPathCase{".gltf", ""},
                                         StoredPathCase{"", ""}));

}  // namespace
