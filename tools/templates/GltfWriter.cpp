#include "templates/GltfWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/resources/GltfAxes.h"
#include "templates/MaterialLibrary.h"

namespace Quorvel::Templates {

namespace {

using nlohmann::json;

constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr char kGenerator[] = "Quorvel template generator";

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t triple = a << 16 | b << 8 | c;
        out.push_back(kAlphabet[triple >> 18 & 63]);
        out.push_back(kAlphabet[triple >> 12 & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[triple >> 6 & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=');
    }
    return out;
}

json Vector(const Engine::Vector3& v) { return json::array({GltfWriter::Round(v.x), GltfWriter::Round(v.y), GltfWriter::Round(v.z)}); }

class Document {
public:
    explicit Document(const GltfWriter::Meshes& meshes) : meshes_(meshes) {}

    bool Build(const NodeRecord& root, std::string& error) {
        gltf_["asset"] = {{"version", "2.0"}, {"generator", kGenerator}};
        gltf_["scene"] = 0;
        gltf_["scenes"] = json::array({json{{"nodes", json::array({0})}}});
        gltf_["nodes"] = json::array();
        if (!AddNode(root, error)) return false;
        if (!meshList_.empty()) {
            gltf_["meshes"] = meshList_;
            gltf_["accessors"] = accessors_;
            gltf_["bufferViews"] = views_;
        }
        if (!materialList_.empty()) gltf_["materials"] = materialList_;
        return true;
    }

    std::string Text() {
        if (!buffer_.empty())
            gltf_["buffers"] = json::array({json{{"byteLength", buffer_.size()}, {"uri", "data:application/octet-stream;base64," + Base64(buffer_)}}});
        return gltf_.dump(1, ' ') + "\n";
    }

    std::vector<std::uint8_t> Binary() {
        while (buffer_.size() % 4 != 0) buffer_.push_back(0);
        if (!buffer_.empty()) gltf_["buffers"] = json::array({json{{"byteLength", buffer_.size()}}});
        std::string text = gltf_.dump();
        while (text.size() % 4 != 0) text.push_back(' ');
        std::vector<std::uint8_t> out;
        auto u32 = [&out](std::uint32_t value) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        };
        const std::size_t total = 12 + 8 + text.size() + (buffer_.empty() ? 0 : 8 + buffer_.size());
        u32(0x46546C67);
        u32(2);
        u32(static_cast<std::uint32_t>(total));
        u32(static_cast<std::uint32_t>(text.size()));
        u32(0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        if (!buffer_.empty()) {
            u32(static_cast<std::uint32_t>(buffer_.size()));
            u32(0x004E4942);
            out.insert(out.end(), buffer_.begin(), buffer_.end());
        }
        return out;
    }

private:
    bool AddNode(const NodeRecord& record, std::string& error) {
        const std::size_t index = gltf_["nodes"].size();
        gltf_["nodes"].push_back(json::object());
        json node;
        node["name"] = record.name;
        const Engine::Vector3 translation = Engine::GltfAxes::ConvertPoint(record.translation);
        if (translation != Engine::Vector3::zero()) node["translation"] = Vector(translation);
        const Engine::Quaternion rotation = Engine::GltfAxes::ConvertRotation(record.rotation);
        if (GltfWriter::Round(rotation.w) != 1.0)
            node["rotation"] = json::array({GltfWriter::Round(rotation.x), GltfWriter::Round(rotation.y), GltfWriter::Round(rotation.z),
                                            GltfWriter::Round(rotation.w)});
        if (record.scale != Engine::Vector3::one()) node["scale"] = Vector(record.scale);
        if (!record.mesh.empty()) {
            const int mesh = MeshIndex(record.mesh, error);
            if (mesh < 0) return false;
            node["mesh"] = mesh;
        }
        json extras = json::object();
        if (!record.active) extras["active"] = false;
        if (record.layer >= 0) extras["layer"] = record.layer;
        if (!record.components.empty()) extras["components"] = record.components;
        if (!extras.empty()) node["extras"] = extras;
        if (!record.children.empty()) {
            json children = json::array();
            for (const NodeRecord& child : record.children) {
                children.push_back(gltf_["nodes"].size());
                if (!AddNode(child, error)) return false;
            }
            node["children"] = children;
        }
        gltf_["nodes"][index] = std::move(node);
        return true;
    }

    int MeshIndex(const std::string& name, std::string& error) {
        if (const auto known = meshIndices_.find(name); known != meshIndices_.end()) return known->second;
        const auto found = meshes_.find(name);
        if (found == meshes_.end()) {
            error = "no mesh \"" + name + "\"";
            return -1;
        }
        const MeshRecord& mesh = found->second;
        json attributes;
        std::vector<float> positions;
        Engine::Vector3 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        Engine::Vector3 max = -min;
        for (const Engine::Vector3& vertex : mesh.vertices) {
            const Engine::Vector3 p = Engine::GltfAxes::ConvertPoint(vertex);
            positions.insert(positions.end(), {p.x, p.y, p.z});
            min = Engine::Vector3::Min(min, p);
            max = Engine::Vector3::Max(max, p);
        }
        attributes["POSITION"] = AddAccessor(positions, "VEC3", mesh.VertexCount(), kArrayBuffer);
        accessors_[attributes["POSITION"].get<std::size_t>()]["min"] = json::array({min.x, min.y, min.z});
        accessors_[attributes["POSITION"].get<std::size_t>()]["max"] = json::array({max.x, max.y, max.z});
        if (mesh.normals.size() == mesh.vertices.size()) {
            std::vector<float> normals;
            for (const Engine::Vector3& normal : mesh.normals) {
                const Engine::Vector3 n = Engine::GltfAxes::ConvertPoint(normal);
                normals.insert(normals.end(), {n.x, n.y, n.z});
            }
            attributes["NORMAL"] = AddAccessor(normals, "VEC3", mesh.VertexCount(), kArrayBuffer);
        }
        if (mesh.uv.size() == mesh.vertices.size()) {
            std::vector<float> uv;
            for (const Engine::Vector2& coord : mesh.uv) {
                const Engine::Vector2 t = Engine::GltfAxes::ConvertUV(coord);
                uv.insert(uv.end(), {t.x, t.y});
            }
            attributes["TEXCOORD_0"] = AddAccessor(uv, "VEC2", mesh.VertexCount(), kArrayBuffer);
        }
        if (mesh.uv2.size() == mesh.vertices.size()) {
            std::vector<float> uv2;
            for (const Engine::Vector2& coord : mesh.uv2) {
                const Engine::Vector2 t = Engine::GltfAxes::ConvertUV(coord);
                uv2.insert(uv2.end(), {t.x, t.y});
            }
            attributes["TEXCOORD_1"] = AddAccessor(uv2, "VEC2", mesh.VertexCount(), kArrayBuffer);
        }
        json primitives = json::array();
        for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
            const int material = MaterialIndex(mesh.materials[s], error);
            if (material < 0) return -1;
            json primitive{{"attributes", attributes}, {"mode", 4}, {"material", material}};
            primitive["indices"] = AddIndices(mesh.subMeshes[s], mesh.VertexCount());
            primitives.push_back(std::move(primitive));
        }
        const int index = static_cast<int>(meshList_.size());
        meshList_.push_back(json{{"name", mesh.name}, {"primitives", primitives}});
        meshIndices_[name] = index;
        return index;
    }

    int MaterialIndex(const std::string& name, std::string& error) {
        if (const auto known = materialIndices_.find(name); known != materialIndices_.end()) return known->second;
        const std::optional<MaterialRecord> found = MaterialLibrary::Find(name);
        if (!found) {
            error = "no material \"" + name + "\"";
            return -1;
        }
        json pbr{{"baseColorFactor", json::array({GltfWriter::Round(found->color.r), GltfWriter::Round(found->color.g),
                                                  GltfWriter::Round(found->color.b), GltfWriter::Round(found->color.a)})},
                 {"metallicFactor", GltfWriter::Round(found->metallic)},
                 {"roughnessFactor", GltfWriter::Round(found->roughness)}};
        json material{{"name", found->name}, {"pbrMetallicRoughness", pbr}};
        if (found->alphaMode != "OPAQUE") material["alphaMode"] = found->alphaMode;
        if (found->doubleSided) material["doubleSided"] = true;
        const int index = static_cast<int>(materialList_.size());
        materialList_.push_back(std::move(material));
        materialIndices_[name] = index;
        return index;
    }

    std::size_t AddView(const void* data, std::size_t bytes, int target) {
        while (buffer_.size() % 4 != 0) buffer_.push_back(0);
        const std::size_t offset = buffer_.size();
        buffer_.resize(offset + bytes);
        std::memcpy(buffer_.data() + offset, data, bytes);
        views_.push_back(json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
        return views_.size() - 1;
    }

    std::size_t AddAccessor(const std::vector<float>& values, const char* type, int count, int target) {
        const std::size_t view = AddView(values.data(), values.size() * sizeof(float), target);
        accessors_.push_back(json{{"bufferView", view}, {"componentType", kFloat}, {"count", count}, {"type", type}});
        return accessors_.size() - 1;
    }

    // Engine triangles are clockwise; glTF's front faces are counter-clockwise in its own axes.
    std::size_t AddIndices(const std::vector<int>& triangles, int vertexCount) {
        std::vector<std::uint32_t> indices(triangles.begin(), triangles.end());
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
        std::size_t view;
        int componentType;
        if (vertexCount <= 65535) {
            const std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
            view = AddView(shorts.data(), shorts.size() * sizeof(std::uint16_t), kElementArrayBuffer);
            componentType = kUnsignedShort;
        } else {
            view = AddView(indices.data(), indices.size() * sizeof(std::uint32_t), kElementArrayBuffer);
            componentType = kUnsignedInt;
        }
        accessors_.push_back(json{{"bufferView", view}, {"componentType", componentType}, {"count", indices.size()}, {"type", "SCALAR"}});
        return accessors_.size() - 1;
    }

    const GltfWriter::Meshes& meshes_;
    json gltf_;
    json meshList_ = json::array();
    json materialList_ = json::array();
    json accessors_ = json::array();
    json views_ = json::array();
    std::map<std::string, int> meshIndices_;
    std::map<std::string, int> materialIndices_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace

double GltfWriter::Round(double value) {
    const double rounded = std::round(value * 1e6) / 1e6;
    return rounded == 0.0 ? 0.0 : rounded;
}

std::string GltfWriter::WriteText(const NodeRecord& root, const Meshes& meshes, std::string& error) {
    Document document(meshes);
    if (!document.Build(root, error)) return std::string();
    return document.Text();
}

std::vector<std::uint8_t> GltfWriter::WriteBinary(const NodeRecord& root, const Meshes& meshes, std::string& error) {
    Document document(meshes);
    if (!document.Build(root, error)) return {};
    return document.Binary();
}

}  // namespace Quorvel::Templates
