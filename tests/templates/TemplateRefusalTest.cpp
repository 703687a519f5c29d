// Damaged and hostile template files: each is refused with one clear log line and leaves nothing
// in the scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "TemplateContent.h"
#include "platform/core/ComponentKinds.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/GltfReader.h"
#include "product/TemplateExtras.h"
#include "product/TemplateLoader.h"
#include "templates/GltfWriter.h"
#include "templates/MeshShapes.h"
#include "templates/ProductBuilder.h"

namespace {

using Configuration::TemplateLoader;
using Engine::Log::Level;
using nlohmann::json;
using Quorvel::Templates::GltfWriter;
using Quorvel::Templates::MeshRecord;
using Quorvel::Templates::NodeRecord;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A one-node template drawing the given mesh.
std::string OneMesh(const MeshRecord& mesh, const json& components = json::array()) {
    NodeRecord root("Part");
    root.mesh = mesh.name;
    root.components = components;
    std::string error;
    const std::string text = GltfWriter::WriteText(root, {{mesh.name, mesh}}, error);
    EXPECT_TRUE(error.empty()) << error;
    return text;
}

MeshRecord Panel() { return *Quorvel::Templates::ProductBuilder::PanelMesh("pan_remp_2s"); }

class TemplateRefusalTest : public TemplateTest::TemplateFixture {
protected:
    // Builds from the text and expects a refusal logged once with `reason` in it.
    void ExpectRefused(const std::string& text, const std::string& reason) {
        Engine::Log::Capture capture;
        const int rootsBefore = runtime.GetRootCount();
        EXPECT_EQ(TemplateLoader::BuildFromBytes(Bytes(text), "damaged"), nullptr);
        EXPECT_EQ(runtime.GetRootCount(), rootsBefore) << "nothing of a refused template stays";
        int lines = 0;
        for (const auto& line : capture.Lines())
            if (line.level == Level::Error && (line.text.rfind("GLTF - damaged: ", 0) == 0 || line.text.rfind("TPL - damaged: ", 0) == 0)) {
                ++lines;
                EXPECT_NE(line.text.find(reason), std::string::npos) << line.text;
            }
        EXPECT_EQ(lines, 1) << "one error line naming the file";
    }

    json Document(const MeshRecord& mesh = Panel()) { return json::parse(OneMesh(mesh)); }
};

TEST_F(TemplateRefusalTest, AGoodFileLoads) {
    Engine::Log::Capture capture;
    Engine::SceneObject* root = TemplateLoader::BuildFromBytes(Bytes(OneMesh(Panel())), "good");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Part");
    EXPECT_EQ(capture.CountContaining(Level::Error, "good"), 0);
}

// One field of a good file changed, and the reason the refusal must name.
struct DocumentCase {
    const char* label;
    void (*damage)(json& gltf);
    const char* reason;
};

class DocumentRefusalTest : public TemplateRefusalTest, public testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentRefusalTest, DamagedFieldsAreRefused) {
    json gltf = Document();
    GetParam().damage(gltf);
    ExpectRefused(gltf.dump(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DocumentRefusalTest,
    testing::Values(
        DocumentCase{"accessorPastItsBufferView",
                     [](json& gltf) { gltf["accessors"][0]["count"] = gltf["accessors"][0]["count"].get<int>() + 1; },
                     "run past the end of its buffer view"},
        DocumentCase{"bufferViewOutsideItsBuffer", [](json& gltf) { gltf["bufferViews"][0]["byteOffset"] = 1u << 30; },
                     "lies outside its buffer"},
        DocumentCase{"accessorNamingNoBufferView", [](json& gltf) { gltf["accessors"][1]["bufferView"] = 99; }, "names buffer view 99"},
        DocumentCase{"positionOfTheWrongType", [](json& gltf) { gltf["accessors"][0]["type"] = "VEC2"; }, "POSITION is not a float VEC3"},
        DocumentCase{"indicesNotWholeTriangles",
                     [](json& gltf) {
                         const int indices = gltf["meshes"][0]["primitives"][0]["indices"].get<int>();
                         gltf["accessors"][indices]["count"] = gltf["accessors"][indices]["count"].get<int>() - 1;
                     },
                     "not whole triangles"},
        DocumentCase{"meshIndexOutOfRange", [](json& gltf) { gltf["nodes"][0]["mesh"] = 7; }, "names mesh 7"},
        DocumentCase{"materialIndexOutOfRange", [](json& gltf) { gltf["meshes"][0]["primitives"][0]["material"] = 12; },
                     "names material 12"},
        DocumentCase{"externalBuffer", [](json& gltf) { gltf["buffers"][0]["uri"] = "../../etc/passwd"; }, "passwd"}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.label); });

TEST_F(TemplateRefusalTest, AnIndexOutOfRangeIsRefused) {
    MeshRecord mesh = Panel();
    mesh.subMeshes[0][4] = mesh.VertexCount() + 3;
    ExpectRefused(OneMesh(mesh), "out of range for " + std::to_string(mesh.VertexCount()) + " vertices");
}

struct HierarchyCase {
    const char* label;
    json nodes;
    json sceneNodes;
    const char* reason;
};

class HierarchyRefusalTest : public TemplateRefusalTest, public testing::WithParamInterface<HierarchyCase> {};

TEST_P(HierarchyRefusalTest, BrokenHierarchiesAreRefused) {
    json gltf = Document();
    gltf["nodes"] = GetParam().nodes;
    gltf["scenes"][0]["nodes"] = GetParam().sceneNodes;
    ExpectRefused(gltf.dump(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, HierarchyRefusalTest,
    testing::Values(
        HierarchyCase{"cycle", json::parse(R"([{"name":"a","children":[1]},{"name":"b","children":[2]},{"name":"c","children":[1]},{"name":"d"}])"),
                      json::array({3}), "two parents"},
        HierarchyCase{"loop", json::parse(R"([{"name":"a","children":[1]},{"name":"b","children":[0]},{"name":"c"}])"), json::array({2}),
                      "cycle"},
        HierarchyCase{"selfChild", json::parse(R"([{"name":"a","children":[0]}])"), json::array({0}), "its own child"},
        HierarchyCase{"childOutOfRange", json::parse(R"([{"name":"a","children":[5]}])"), json::array({0}), "names child 5"},
        HierarchyCase{"rootWithParent", json::parse(R"([{"name":"a","children":[1]},{"name":"b"}])"), json::array({0, 1}), "has a parent"},
        HierarchyCase{"rootOutOfRange", json::parse(R"([{"name":"a"}])"), json::array({4}), "names node 4"},
        HierarchyCase{"badRotation", json::parse(R"([{"name":"a","rotation":[0,0,0,0]}])"), json::array({0}), "rotation of zero length"}),
    [](const testing::TestParamInfo<HierarchyCase>& info) { return std::string(info.param.label); });

TEST_F(TemplateRefusalTest, DeeplyNestedJsonIsRefusedBeforeParsing) {
    json gltf = Document();
    std::string text = gltf.dump();
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    text.insert(text.size() - 1, ",\"extras\":" + deep);
    ExpectRefused(text, "nested deeper than");
}

TEST_F(TemplateRefusalTest, TextThatIsNotGltfIsRefused) {
    ExpectRefused("{\"asset\": ", "");
    ExpectRefused(std::string(), "empty");
}

TEST_F(TemplateRefusalTest, TruncatedBinaryContainersAreRefused) {
    NodeRecord root("Part");
    const MeshRecord mesh = Panel();
    root.mesh = mesh.name;
    std::string error;
    std::vector<std::uint8_t> glb = GltfWriter::WriteBinary(root, {{mesh.name, mesh}}, error);
    ASSERT_TRUE(Engine::GltfReader::IsBinary(glb));
    {
        Engine::Log::Capture capture;
        EXPECT_NE(TemplateLoader::BuildFromBytes(glb, "whole"), nullptr);
    }
    glb.resize(glb.size() / 2);
    ExpectRefused(std::string(glb.begin(), glb.end()), "declares");
}

TEST_F(TemplateRefusalTest, MalformedComponentsRefuseTheTemplate) {
    const MeshRecord mesh = Panel();
    ExpectRefused(OneMesh(mesh, json::parse(R"([{"kind":"Product","largeur":"wide"}])")), "\"largeur\" is not a number");
    ExpectRefused(OneMesh(mesh, json::parse(R"([{"kind":"Product","templates":[["CMh","Nowhere/CMh"]]}])")), "no object \"Nowhere/CMh\"");
    ExpectRefused(OneMesh(mesh, json::parse(R"([{"kind":"ElementHelper"}])")), "productComponentID");
    ExpectRefused(OneMesh(mesh, json::parse(R"([{"kind":"DefaultFinish","ref":""}])")), "\"ref\" is missing");
    ExpectRefused(OneMesh(mesh, json::parse(R"([{"kind":"BoxCollider","size":[1,2]}])")), "vector of three numbers");
    ExpectRefused(OneMesh(mesh, json::parse(R"([{"settings":1}])")), "has no \"kind\"");
}

TEST_F(TemplateRefusalTest, UnknownKindsAreKeptAsJsonAndRegisteredKindsAreBuilt) {
    const MeshRecord mesh = Panel();
    const std::string text = OneMesh(mesh, json::parse(R"([{"kind":"Gizmo","size":3},{"kind":"Marker","label":"x"}])"));
    Engine::SceneObject* kept = TemplateLoader::BuildFromBytes(Bytes(text), "kinds");
    ASSERT_NE(kept, nullptr);
    const auto* extras = kept->GetComponent<Configuration::TemplateExtras>();
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(json::parse(extras->Get("Gizmo")).at("size"), 3);
    EXPECT_TRUE(extras->Has("Marker"));

    std::string seen;
    Engine::ComponentKinds::RegisterBuilder("Marker", [&seen](Engine::SceneObject& object, const json& entry, std::string&) {
        seen = object.name + ":" + entry.at("label").get<std::string>();
        return true;
    });
    Engine::SceneObject* built = TemplateLoader::BuildFromBytes(Bytes(text), "kinds");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(seen, "Part:x");
    EXPECT_FALSE(built->GetComponent<Configuration::TemplateExtras>()->Has("Marker"));
}

TEST_F(TemplateRefusalTest, ABuilderRegisteredForABuiltInKindIsTheOneThatBuilds) {
    const MeshRecord mesh = Panel();
    std::string seen;
    Engine::ComponentKinds::RegisterBuilder(
        "BoxCollider",
        [&seen](Engine::SceneObject& object, const json&, std::string&) {
            seen = object.name;
            return true;
        },
        Engine::ComponentKinds::Group::Engine);
    for (int load = 0; load < 2; ++load) {
        seen.clear();
        Engine::SceneObject* built = TemplateLoader::BuildFromBytes(Bytes(OneMesh(mesh, json::parse(R"([{"kind":"BoxCollider"}])"))), "own");
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(seen, "Part") << "load " << load;
        EXPECT_EQ(built->GetComponent<Engine::BoxCollider>(), nullptr) << "load " << load;
    }
}

TEST_F(TemplateRefusalTest, AMissingTemplateSaysSo) {
    Engine::Log::Capture capture;
    EXPECT_EQ(TemplateLoader::Instantiate("3D/Portail/Absent"), nullptr);
    EXPECT_TRUE(capture.Has(Level::Error, "TPL - 3D/Portail/Absent: template not found"));
}

}  // namespace
