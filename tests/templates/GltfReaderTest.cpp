// The glTF reader on files written by hand rather than by our generator: node matrices, triangles
// without indices, primitives sharing their vertices, byte and short texture coordinates and
// indices, materials and texture names, and the engine's axes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/GltfReader.h"

namespace {

using Engine::GltfModel;
using Engine::GltfReader;
using nlohmann::json;

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t triple = static_cast<std::uint32_t>(bytes[i]) << 16 |
                                     static_cast<std::uint32_t>(i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8 |
                                     static_cast<std::uint32_t>(i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kAlphabet[triple >> 18 & 63];
        out += kAlphabet[triple >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[triple >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=';
    }
    return out;
}

// A buffer grown view by view, each view aligned to 4 bytes.
class Buffer {
public:
    template <class T>
    int View(const std::vector<T>& values) {
        while (bytes_.size() % 4) bytes_.push_back(0);
        const std::size_t offset = bytes_.size();
        bytes_.resize(offset + values.size() * sizeof(T));
        std::memcpy(bytes_.data() + offset, values.data(), values.size() * sizeof(T));
        views_.push_back(json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        return static_cast<int>(views_.size()) - 1;
    }
    void Into(json& gltf) const {
        gltf["bufferViews"] = views_;
        gltf["buffers"] = json::array({json{{"byteLength", bytes_.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bytes_)}}});
    }

private:
    std::vector<std::uint8_t> bytes_;
    json views_ = json::array();
};

std::optional<GltfModel> Read(const json& gltf, std::string& error) {
    const std::string text = gltf.dump();
    return GltfReader::Read(std::vector<std::uint8_t>(text.begin(), text.end()), "hand", error);
}

// Two triangles of a unit square in the xy plane of glTF, facing +z (the glTF viewer).
struct Square {
    std::vector<float> positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::vector<std::uint16_t> indices = {0, 1, 2, 0, 2, 3};
};

TEST(GltfReaderTest, AxesAndWindingBecomeTheEngines) {
    Buffer buffer;
    const Square square;
    const std::vector<float> positions = {0, 0, 0.5f, 1, 0, 0.5f, 1, 1, 0.5f, 0, 1, 0.5f};
    const std::vector<float> normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const std::vector<float> uv = {0, 1, 1, 1, 1, 0, 0, 0};
    json gltf{{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", json::array({json{{"nodes", {0}}}})}};
    gltf["accessors"] = json::array({json{{"bufferView", buffer.View(positions)}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
                                     json{{"bufferView", buffer.View(normals)}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
                                     json{{"bufferView", buffer.View(uv)}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}},
                                     json{{"bufferView", buffer.View(square.indices)}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}});
    gltf["meshes"] = json::array({json{{"name", "square"},
                                       {"primitives", json::array({json{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}}})}}});
    // 90 degrees about glTF's y: its +x turns to -z.
    const float half = std::sqrt(0.5f);
    gltf["nodes"] = json::array({json{{"name", "turned"}, {"mesh", 0}, {"translation", {1, 2, 3}}, {"rotation", {0, half, 0, half}}}});
    buffer.Into(gltf);
    std::string error;
    const auto model = Read(gltf, error);
    ASSERT_TRUE(model) << error;
    const Engine::GltfMesh& mesh = model->meshes.at(0);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[1], Engine::Vector3(1, 0, -0.5f));
    EXPECT_EQ(mesh.normals[0], Engine::Vector3(0, 0, -1));
    // v runs up from the bottom of the picture.
    EXPECT_EQ(mesh.uv[0], Engine::Vector2(0, 0));
    EXPECT_EQ(mesh.uv[2], Engine::Vector2(1, 1));
    ASSERT_EQ(mesh.subMeshes.at(0).indices, (std::vector<std::int32_t>{0, 2, 1, 0, 3, 2}));
    const Engine::GltfNode& node = model->nodes.at(0);
    EXPECT_EQ(node.translation, Engine::Vector3(1, 2, -3));
    // The engine's rotation turns its +x to +z, the mirror of glTF's -z.
    const Engine::Vector3 turned = node.rotation * Engine::Vector3(1, 0, 0);
    EXPECT_NEAR(turned.z, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
}

TEST(GltfReaderTest, MatricesPrimitivesWithoutIndicesAndSharedVerticesAreRead) {
    Buffer buffer;
    const Square square;
    const std::vector<float> soup = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<std::uint8_t> coords = {0, 255, 255, 255, 255, 0, 0, 0};
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0, 2, 3};
    json gltf{{"asset", {{"version", "2.0"}}}};
    gltf["accessors"] = json::array({
        json{{"bufferView", buffer.View(square.positions)}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
        json{{"bufferView", buffer.View(coords)}, {"componentType", 5121}, {"normalized", true}, {"count", 4}, {"type", "VEC2"}},
        json{{"bufferView", buffer.View(bytes)}, {"componentType", 5121}, {"count", 6}, {"type", "SCALAR"}},
        json{{"bufferView", buffer.View(soup)}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
    });
    gltf["meshes"] = json::array({json{{"name", "parts"},
                                       {"primitives", json::array({json{{"attributes", {{"POSITION", 0}, {"TEXCOORD_0", 1}}}, {"indices", 2}, {"material", 0}},
                                                                   json{{"attributes", {{"POSITION", 0}, {"TEXCOORD_0", 1}}}, {"indices", 2}, {"material", 1}},
                                                                   json{{"attributes", {{"POSITION", 3}}}}})}}});
    gltf["materials"] = json::array({json{{"name", "tole_centrale"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.25, 1, 1}}, {"baseColorTexture", {{"index", 0}}}}}},
                                     json{{"name", "tole_ext"}, {"alphaMode", "BLEND"}, {"doubleSided", true}}});
    gltf["textures"] = json::array({json{{"source", 0}}});
    gltf["images"] = json::array({json{{"uri", "textures/toles/lignes.png"}}});
    // Scale (-2, 1, 1), no turn, moved by (4, 5, 6): the mirror goes into x.
    gltf["nodes"] = json::array({json{{"name", "root"}, {"children", {1}}},
                                 json{{"name", "mirrored"}, {"mesh", 0}, {"matrix", {-2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}}}});
    buffer.Into(gltf);
    std::string error;
    const auto model = Read(gltf, error);
    ASSERT_TRUE(model) << error;
    // No scene: the node without parent is the root.
    EXPECT_EQ(model->roots, std::vector<int>{0});
    const Engine::GltfMesh& mesh = model->meshes.at(0);
    // The two square primitives share one copy of their vertices; the triangle adds its own.
    ASSERT_EQ(mesh.vertices.size(), 7u);
    ASSERT_EQ(mesh.subMeshes.size(), 3u);
    EXPECT_EQ(mesh.subMeshes[0].indices, mesh.subMeshes[1].indices);
    EXPECT_EQ(mesh.subMeshes[2].indices, (std::vector<std::int32_t>{4, 6, 5}));
    EXPECT_EQ(mesh.subMeshes[1].material, 1);
    EXPECT_EQ(mesh.subMeshes[2].material, -1);
    // Normalised bytes as 0..1; the triangle without coordinates gets (0, 0).
    ASSERT_EQ(mesh.uv.size(), 7u);
    EXPECT_EQ(mesh.uv[1], Engine::Vector2(1, 0));
    EXPECT_TRUE(mesh.normals.empty()) << "not every primitive has normals";
    const Engine::GltfNode& node = model->nodes.at(1);
    EXPECT_NEAR(node.scale.x, -2.0f, 1e-6f);
    EXPECT_NEAR(node.scale.y, 1.0f, 1e-6f);
    EXPECT_EQ(node.translation, Engine::Vector3(4, 5, -6));
    EXPECT_NEAR(std::abs(node.rotation.w), 1.0f, 1e-6f);
    const Engine::GltfMaterial& sheet = model->materials.at(0);
    EXPECT_EQ(sheet.baseColorTexture, "textures/toles/lignes");
    EXPECT_FLOAT_EQ(sheet.baseColor.g, 0.25f);
    EXPECT_EQ(model->materials.at(1).alphaMode, "BLEND");
    EXPECT_TRUE(model->materials.at(1).doubleSided);
}

TEST(GltfReaderTest, LimitsBoundWhatAFileMayAskFor) {
    Buffer buffer;
    const Square square;
    json gltf{{"asset", {{"version", "2.0"}}}};
    gltf["accessors"] = json::array({json{{"bufferView", buffer.View(square.positions)}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}}});
    gltf["meshes"] = json::array({json{{"primitives", json::array({json{{"attributes", {{"POSITION", 0}}}, {"mode", 0}}})}}});
    gltf["nodes"] = json::array({json{{"name", "a"}, {"mesh", 0}}, json{{"name", "b"}}, json{{"name", "c"}}});
    buffer.Into(gltf);
    const std::string text = gltf.dump();
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::string error;
    Engine::Log::Capture capture;
    EXPECT_FALSE(GltfReader::Read(bytes, "points", error));
    EXPECT_NE(error.find("only triangles are read"), std::string::npos) << error;
    EXPECT_TRUE(capture.Has(Engine::Log::Level::Error, "GLTF - points: " + error));

    GltfReader::Limits limits;
    limits.maxNodes = 2;
    EXPECT_FALSE(GltfReader::Read(bytes, "many", error, limits));
    EXPECT_NE(error.find("3 nodes, more than the 2 allowed"), std::string::npos) << error;
    limits = {};
    limits.maxFileBytes = 100;
    EXPECT_FALSE(GltfReader::Read(bytes, "large", error, limits));
    EXPECT_NE(error.find("more than the 100 allowed"), std::string::npos) << error;

    json version = gltf;
    version["asset"]["version"] = "1.0";
    EXPECT_FALSE(Read(version, error));
    EXPECT_NE(error.find("only 2.x is read"), std::string::npos) << error;
}

}  // namespace
