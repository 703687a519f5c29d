#include "platform/resources/GltfReader.h"

#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/GltfAxes.h"
#include "platform/resources/JsonLimits.h"

namespace Engine {

namespace {

constexpr std::uint32_t kBinaryMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;    // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;     // "BIN\0"
constexpr std::size_t kBinaryHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kMaxByteStride = 252;

// A failed check: the reason, as it goes into the log line and the caller's error text.
struct Refusal {
    std::string reason;
};

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The binary container's header and chunks, checked before the parser sees them; returns the
// JSON chunk.
std::span<const std::uint8_t> CheckBinaryContainer(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kBinaryHeaderBytes + kChunkHeaderBytes) throw Refusal{"binary container shorter than its headers"};
    if (ReadU32(bytes, 4) != 2) throw Refusal{"binary container version " + std::to_string(ReadU32(bytes, 4)) + ", only 2 is read"};
    const std::uint64_t declared = ReadU32(bytes, 8);
    if (declared > bytes.size()) throw Refusal{"binary container declares " + std::to_string(declared) + " bytes, file has " + std::to_string(bytes.size())};
    std::size_t at = kBinaryHeaderBytes;
    std::span<const std::uint8_t> json;
    for (int chunk = 0; at + kChunkHeaderBytes <= declared; ++chunk) {
        const std::uint64_t length = ReadU32(bytes, at);
        const std::uint32_t type = ReadU32(bytes, at + 4);
        at += kChunkHeaderBytes;
        if (length > declared - at) throw Refusal{"chunk " + std::to_string(chunk) + " runs past the end of the container"};
        if (chunk == 0) {
            if (type != kJsonChunk) throw Refusal{"first chunk of the binary container is not JSON"};
            json = bytes.subspan(at, static_cast<std::size_t>(length));
        } else if (chunk == 1 && type != kBinChunk) {
            throw Refusal{"second chunk of the binary container is not BIN"};
        }
        at += static_cast<std::size_t>(length);
    }
    if (json.empty()) throw Refusal{"binary container has no JSON chunk"};
    return json;
}

// ---- file system and image callbacks: nothing outside the file is ever read ----

bool NoFile(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "external file '" + path + "' is not read\n";
    return false;
}
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "files are not written\n";
    return false;
}
// Pictures are loaded by the texture system, by name; the model keeps only the names.
bool KeepImageUndecoded(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// ---- accessors ----

int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT2: return 4;
        case TINYGLTF_TYPE_MAT3: return 9;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

int ComponentBytes(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// The bytes of one accessor, every element checked to lie inside its buffer view and buffer.
class AccessorView {
public:
    AccessorView(const tinygltf::Model& model, int index, const std::string& what, std::size_t maxCount) {
        if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
            throw Refusal{what + " names accessor " + std::to_string(index) + ", the file has " + std::to_string(model.accessors.size())};
        const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
        const std::string name = what + " (accessor " + std::to_string(index) + ")";
        if (accessor.sparse.isSparse) throw Refusal{name + " is sparse, which is not read"};
        components_ = ComponentCount(accessor.type);
        componentBytes_ = ComponentBytes(accessor.componentType);
        if (components_ == 0 || componentBytes_ == 0) throw Refusal{name + " has an unknown type or component type"};
        componentType_ = accessor.componentType;
        normalized_ = accessor.normalized;
        count_ = accessor.count;
        if (count_ == 0) throw Refusal{name + " has no elements"};
        if (count_ > maxCount) throw Refusal{name + " has " + std::to_string(count_) + " elements, more than the " + std::to_string(maxCount) + " allowed"};
        type_ = accessor.type;
        const std::size_t elementBytes = static_cast<std::size_t>(components_) * static_cast<std::size_t>(componentBytes_);
        if (accessor.bufferView < 0) {
            // No buffer view: every value is zero.
            stride_ = 0;
            return;
        }
        if (static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
            throw Refusal{name + " names buffer view " + std::to_string(accessor.bufferView) + ", the file has " + std::to_string(model.bufferViews.size())};
        const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
            throw Refusal{name + ": its buffer view names buffer " + std::to_string(view.buffer) + ", the file has " + std::to_string(model.buffers.size())};
        const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            throw Refusal{name + ": buffer view " + std::to_string(accessor.bufferView) + " (" + std::to_string(view.byteOffset) + " + " +
                          std::to_string(view.byteLength) + " bytes) lies outside its buffer of " + std::to_string(buffer.size()) + " bytes"};
        if (view.byteStride != 0 && (view.byteStride < elementBytes || view.byteStride > kMaxByteStride))
            throw Refusal{name + ": byte stride " + std::to_string(view.byteStride) + " does not fit elements of " + std::to_string(elementBytes) + " bytes"};
        stride_ = view.byteStride != 0 ? view.byteStride : elementBytes;
        if (accessor.byteOffset > view.byteLength) throw Refusal{name + " starts past the end of its buffer view"};
        const std::size_t room = view.byteLength - accessor.byteOffset;
        // The last element must end inside the view: (count - 1) * stride + elementBytes <= room.
        if (elementBytes > room || (count_ - 1) > (room - elementBytes) / stride_)
            throw Refusal{name + ": " + std::to_string(count_) + " elements of stride " + std::to_string(stride_) + " run past the end of its buffer view (" +
                          std::to_string(room) + " bytes from the accessor's offset)"};
        data_ = buffer.data() + view.byteOffset + accessor.byteOffset;
    }

    std::size_t Count() const { return count_; }
    int Type() const { return type_; }
    int ComponentType() const { return componentType_; }
    bool Normalized() const { return normalized_; }

    // Component c of element i as a float (normalised integers mapped to 0..1 or -1..1).
    float Float(std::size_t i, int c) const {
        if (!data_) return 0.0f;
        const std::uint8_t* at = data_ + i * stride_ + static_cast<std::size_t>(c) * static_cast<std::size_t>(componentBytes_);
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value;
                std::memcpy(&value, at, sizeof value);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized_ ? at[0] / 255.0f : static_cast<float>(at[0]);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value;
                std::memcpy(&value, at, sizeof value);
                return normalized_ ? value / 65535.0f : static_cast<float>(value);
            }
            default: return static_cast<float>(Unsigned(i));
        }
    }

    // Element i of a scalar integer accessor.
    std::uint32_t Unsigned(std::size_t i) const {
        if (!data_) return 0;
        const std::uint8_t* at = data_ + i * stride_;
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return at[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value;
                std::memcpy(&value, at, sizeof value);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t value;
                std::memcpy(&value, at, sizeof value);
                return value;
            }
            default: return 0;
        }
    }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t stride_ = 0;
    std::size_t count_ = 0;
    int components_ = 0;
    int componentBytes_ = 0;
    int componentType_ = 0;
    int type_ = 0;
    bool normalized_ = false;
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// ---- reading ----

class ModelReader {
public:
    ModelReader(const tinygltf::Model& source, const GltfReader::Limits& limits) : source_(source), limits_(limits) {}

    GltfModel Read() {
        if (source_.asset.version.rfind("2.", 0) != 0) throw Refusal{"asset version \"" + source_.asset.version + "\", only 2.x is read"};
        if (source_.nodes.size() > limits_.maxNodes)
            throw Refusal{std::to_string(source_.nodes.size()) + " nodes, more than the " + std::to_string(limits_.maxNodes) + " allowed"};
        if (!source_.skins.empty()) throw Refusal{"skins are not read"};
        ReadMaterials();
        ReadMeshes();
        ReadNodes();
        ReadRoots();
        return std::move(model_);
    }

private:
    void ReadMaterials() {
        for (std::size_t m = 0; m < source_.materials.size(); ++m) {
            const tinygltf::Material& in = source_.materials[m];
            GltfMaterial out;
            out.name = in.name;
            const auto& factor = in.pbrMetallicRoughness.baseColorFactor;
            if (factor.size() == 4)
                out.baseColor = Color(static_cast<float>(factor[0]), static_cast<float>(factor[1]), static_cast<float>(factor[2]),
                                      static_cast<float>(factor[3]));
            out.metallic = static_cast<float>(in.pbrMetallicRoughness.metallicFactor);
            out.roughness = static_cast<float>(in.pbrMetallicRoughness.roughnessFactor);
            out.doubleSided = in.doubleSided;
            out.alphaMode = in.alphaMode;
            out.alphaCutoff = static_cast<float>(in.alphaCutoff);
            out.extras = in.extras_json_string;
            const int texture = in.pbrMetallicRoughness.baseColorTexture.index;
            if (texture >= 0) out.baseColorTexture = TextureName(texture, "material " + std::to_string(m));
            model_.materials.push_back(std::move(out));
        }
    }

    std::string TextureName(int texture, const std::string& what) const {
        if (static_cast<std::size_t>(texture) >= source_.textures.size())
            throw Refusal{what + " names texture " + std::to_string(texture) + ", the file has " + std::to_string(source_.textures.size())};
        const int image = source_.textures[static_cast<std::size_t>(texture)].source;
        if (image < 0) return std::string();
        if (static_cast<std::size_t>(image) >= source_.images.size())
            throw Refusal{"texture " + std::to_string(texture) + " names image " + std::to_string(image) + ", the file has " + std::to_string(source_.images.size())};
        const tinygltf::Image& picture = source_.images[static_cast<std::size_t>(image)];
        if (!picture.name.empty()) return picture.name;
        std::string uri = picture.uri;
        if (uri.rfind("data:", 0) == 0) return std::string();
        const std::size_t slash = uri.find_last_of("/\\");
        const std::size_t dot = uri.find_last_of('.');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) uri = uri.substr(0, dot);
        return uri;
    }

    void ReadMeshes() {
        for (std::size_t m = 0; m < source_.meshes.size(); ++m) {
            const tinygltf::Mesh& in = source_.meshes[m];
            GltfMesh out;
            out.name = in.name;
            out.extras = in.extras_json_string;
            const std::string meshName = "mesh " + std::to_string(m) + (in.name.empty() ? "" : " '" + in.name + "'");

            bool allNormals = true;
            bool anyUV = false;
            bool anyUV2 = false;
            for (const tinygltf::Primitive& primitive : in.primitives) {
                allNormals = allNormals && primitive.attributes.count("NORMAL") != 0;
                anyUV = anyUV || primitive.attributes.count("TEXCOORD_0") != 0;
                anyUV2 = anyUV2 || primitive.attributes.count("TEXCOORD_1") != 0;
            }
            // Primitives that draw the same vertex accessors share one copy of the vertices.
            std::vector<std::pair<std::array<int, 4>, std::size_t>> shared;
            for (std::size_t p = 0; p < in.primitives.size(); ++p) {
                const tinygltf::Primitive& primitive = in.primitives[p];
                const std::array<int, 4> attributes = {Attribute(primitive, "POSITION"), Attribute(primitive, "NORMAL"),
                                                       Attribute(primitive, "TEXCOORD_0"), Attribute(primitive, "TEXCOORD_1")};
                std::optional<std::size_t> base;
                for (const auto& [seen, at] : shared)
                    if (seen == attributes) base = at;
                const std::size_t start = out.vertices.size();
                ReadPrimitive(primitive, meshName + " primitive " + std::to_string(p), allNormals, anyUV, anyUV2, base, out);
                if (!base) shared.emplace_back(attributes, start);
            }
            model_.meshes.push_back(std::move(out));
        }
    }

    static int Attribute(const tinygltf::Primitive& primitive, const char* name) {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? -1 : found->second;
    }

    // Reads one primitive's triangles, and its vertices unless `sharedBase` says where an earlier
    // primitive of the mesh put the same ones.
    void ReadPrimitive(const tinygltf::Primitive& primitive, const std::string& what, bool withNormals, bool withUV, bool withUV2,
                       std::optional<std::size_t> sharedBase, GltfMesh& mesh) {
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES)
            throw Refusal{what + " has mode " + std::to_string(primitive.mode) + "; only triangles are read"};
        if (!primitive.targets.empty()) throw Refusal{what + " has morph targets, which are not read"};
        if (primitive.material < -1 || primitive.material >= static_cast<int>(source_.materials.size()))
            throw Refusal{what + " names material " + std::to_string(primitive.material) + ", the file has " + std::to_string(source_.materials.size())};
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) throw Refusal{what + " has no POSITION attribute"};

        const std::size_t vertexRoom = sharedBase ? limits_.maxVertices : limits_.maxVertices - vertexTotal_;
        const AccessorView positions(source_, position->second, what + " POSITION", vertexRoom);
        if (positions.Type() != TINYGLTF_TYPE_VEC3 || positions.ComponentType() != TINYGLTF_COMPONENT_TYPE_FLOAT)
            throw Refusal{what + " POSITION is not a float VEC3"};
        const std::size_t count = positions.Count();
        const std::size_t base = sharedBase ? *sharedBase : mesh.vertices.size();
        if (sharedBase) {
            ReadIndices(primitive, what, count, base, mesh);
            return;
        }
        vertexTotal_ += count;
        if (base + count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw Refusal{what + " has more vertices than indices can name"};
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3 point(positions.Float(i, 0), positions.Float(i, 1), positions.Float(i, 2));
            if (!Finite(point)) throw Refusal{what + " POSITION " + std::to_string(i) + " is not a finite number"};
            mesh.vertices.push_back(GltfAxes::ConvertPoint(point));
        }

        if (withNormals) {
            const AccessorView normals(source_, primitive.attributes.at("NORMAL"), what + " NORMAL", count);
            if (normals.Type() != TINYGLTF_TYPE_VEC3 || normals.ComponentType() != TINYGLTF_COMPONENT_TYPE_FLOAT)
                throw Refusal{what + " NORMAL is not a float VEC3"};
            if (normals.Count() != count) throw Refusal{what + " has " + std::to_string(normals.Count()) + " normals for " + std::to_string(count) + " vertices"};
            for (std::size_t i = 0; i < count; ++i) {
                const Vector3 normal(normals.Float(i, 0), normals.Float(i, 1), normals.Float(i, 2));
                if (!Finite(normal)) throw Refusal{what + " NORMAL " + std::to_string(i) + " is not a finite number"};
                mesh.normals.push_back(GltfAxes::ConvertPoint(normal));
            }
        }
        if (withUV) ReadTexCoords(primitive, "TEXCOORD_0", what, count, mesh.uv);
        if (withUV2) ReadTexCoords(primitive, "TEXCOORD_1", what, count, mesh.uv2);
        ReadIndices(primitive, what, count, base, mesh);
    }

    // The primitive's triangles over `count` vertices stored from `base` on.
    void ReadIndices(const tinygltf::Primitive& primitive, const std::string& what, std::size_t count, std::size_t base, GltfMesh& mesh) {
        GltfSubMesh sub;
        sub.material = primitive.material;
        if (primitive.indices >= 0) {
            const AccessorView indices(source_, primitive.indices, what + " indices", limits_.maxIndices - indexTotal_);
            if (indices.Type() != TINYGLTF_TYPE_SCALAR ||
                (indices.ComponentType() != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                 indices.ComponentType() != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                 indices.ComponentType() != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
                throw Refusal{what + " indices are not unsigned integer scalars"};
            if (indices.Count() % 3 != 0) throw Refusal{what + " has " + std::to_string(indices.Count()) + " indices, not whole triangles"};
            indexTotal_ += indices.Count();
            sub.indices.reserve(indices.Count());
            for (std::size_t i = 0; i < indices.Count(); ++i) {
                const std::uint32_t index = indices.Unsigned(i);
                if (index >= count)
                    throw Refusal{what + " index " + std::to_string(i) + " is " + std::to_string(index) + ", out of range for " + std::to_string(count) + " vertices"};
                sub.indices.push_back(static_cast<std::int32_t>(base + index));
            }
        } else {
            if (count % 3 != 0) throw Refusal{what + " has " + std::to_string(count) + " vertices without indices, not whole triangles"};
            if (count > limits_.maxIndices - indexTotal_) throw Refusal{what + " has more indices than allowed"};
            indexTotal_ += count;
            for (std::size_t i = 0; i < count; ++i) sub.indices.push_back(static_cast<std::int32_t>(base + i));
        }
        // Clockwise front faces: second and third index of each triangle swap.
        for (std::size_t t = 0; t + 2 < sub.indices.size(); t += 3) std::swap(sub.indices[t + 1], sub.indices[t + 2]);
        mesh.subMeshes.push_back(std::move(sub));
    }

    void ReadTexCoords(const tinygltf::Primitive& primitive, const char* attribute, const std::string& what, std::size_t count,
                       std::vector<Vector2>& out) {
        const auto found = primitive.attributes.find(attribute);
        if (found == primitive.attributes.end()) {
            out.insert(out.end(), count, Vector2(0.0f, 0.0f));
            return;
        }
        const AccessorView coords(source_, found->second, what + " " + attribute, count);
        const bool floats = coords.ComponentType() == TINYGLTF_COMPONENT_TYPE_FLOAT;
        const bool normalizedInts = coords.Normalized() && (coords.ComponentType() == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                                            coords.ComponentType() == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        if (coords.Type() != TINYGLTF_TYPE_VEC2 || !(floats || normalizedInts))
            throw Refusal{what + " " + attribute + " is not a VEC2 of floats or normalised unsigned integers"};
        if (coords.Count() != count)
            throw Refusal{what + " has " + std::to_string(coords.Count()) + " " + attribute + " values for " + std::to_string(count) + " vertices"};
        for (std::size_t i = 0; i < count; ++i) {
            const Vector2 uv(coords.Float(i, 0), coords.Float(i, 1));
            if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) throw Refusal{what + " " + attribute + " " + std::to_string(i) + " is not a finite number"};
            out.push_back(GltfAxes::ConvertUV(uv));
        }
    }

    void ReadNodes() {
        const std::size_t count = source_.nodes.size();
        parents_.assign(count, -1);
        for (std::size_t n = 0; n < count; ++n) {
            const tinygltf::Node& in = source_.nodes[n];
            const std::string what = "node " + std::to_string(n) + (in.name.empty() ? "" : " '" + in.name + "'");
            GltfNode out;
            out.name = in.name;
            out.extras = in.extras_json_string;
            if (in.skin >= 0) throw Refusal{what + " has a skin, which is not read"};
            if (in.mesh < -1 || in.mesh >= static_cast<int>(source_.meshes.size()))
                throw Refusal{what + " names mesh " + std::to_string(in.mesh) + ", the file has " + std::to_string(source_.meshes.size())};
            out.mesh = in.mesh;
            for (const int child : in.children) {
                if (child < 0 || static_cast<std::size_t>(child) >= count)
                    throw Refusal{what + " names child " + std::to_string(child) + ", the file has " + std::to_string(count) + " nodes"};
                if (static_cast<std::size_t>(child) == n) throw Refusal{what + " is its own child"};
                if (parents_[static_cast<std::size_t>(child)] >= 0)
                    throw Refusal{"node " + std::to_string(child) + " has two parents (nodes " + std::to_string(parents_[static_cast<std::size_t>(child)]) +
                                  " and " + std::to_string(n) + ")"};
                parents_[static_cast<std::size_t>(child)] = static_cast<int>(n);
                out.children.push_back(child);
            }
            ReadTransform(in, what, out);
            model_.nodes.push_back(std::move(out));
        }
        CheckCycles();
    }

    static void ReadTransform(const tinygltf::Node& in, const std::string& what, GltfNode& out) {
        Vector3 translation;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        if (!in.matrix.empty()) {
            if (in.matrix.size() != 16) throw Refusal{what + " has a matrix of " + std::to_string(in.matrix.size()) + " numbers"};
            Decompose(in.matrix, what, translation, rotation, scale);
        } else {
            if (!in.translation.empty()) {
                if (in.translation.size() != 3) throw Refusal{what + " has a translation of " + std::to_string(in.translation.size()) + " numbers"};
                translation = Vector3(static_cast<float>(in.translation[0]), static_cast<float>(in.translation[1]), static_cast<float>(in.translation[2]));
            }
            if (!in.rotation.empty()) {
                if (in.rotation.size() != 4) throw Refusal{what + " has a rotation of " + std::to_string(in.rotation.size()) + " numbers"};
                rotation = Quaternion(static_cast<float>(in.rotation[0]), static_cast<float>(in.rotation[1]), static_cast<float>(in.rotation[2]),
                                      static_cast<float>(in.rotation[3]));
            }
            if (!in.scale.empty()) {
                if (in.scale.size() != 3) throw Refusal{what + " has a scale of " + std::to_string(in.scale.size()) + " numbers"};
                scale = Vector3(static_cast<float>(in.scale[0]), static_cast<float>(in.scale[1]), static_cast<float>(in.scale[2]));
            }
        }
        const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w);
        if (!Finite(translation) || !Finite(scale) || !std::isfinite(length) || length < 1e-6f)
            throw Refusal{what + " has a transform that is not finite, or a rotation of zero length"};
        rotation = Quaternion(rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length);
        out.translation = GltfAxes::ConvertPoint(translation);
        out.rotation = GltfAxes::ConvertRotation(rotation);
        out.scale = scale;
    }

    // A column-major matrix without shear into translation, rotation and scale (a mirror goes
    // into the x scale).
    static void Decompose(const std::vector<double>& m, const std::string& what, Vector3& translation, Quaternion& rotation, Vector3& scale) {
        for (const double value : m)
            if (!std::isfinite(value)) throw Refusal{what + " has a matrix that is not finite"};
        translation = Vector3(static_cast<float>(m[12]), static_cast<float>(m[13]), static_cast<float>(m[14]));
        std::array<std::array<double, 3>, 3> axes{{{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}}};
        std::array<double, 3> lengths{};
        for (int a = 0; a < 3; ++a)
            lengths[static_cast<std::size_t>(a)] = std::sqrt(axes[a][0] * axes[a][0] + axes[a][1] * axes[a][1] + axes[a][2] * axes[a][2]);
        const double determinant = axes[0][0] * (axes[1][1] * axes[2][2] - axes[1][2] * axes[2][1]) -
                                   axes[1][0] * (axes[0][1] * axes[2][2] - axes[0][2] * axes[2][1]) +
                                   axes[2][0] * (axes[0][1] * axes[1][2] - axes[0][2] * axes[1][1]);
        if (determinant < 0) lengths[0] = -lengths[0];
        scale = Vector3(static_cast<float>(lengths[0]), static_cast<float>(lengths[1]), static_cast<float>(lengths[2]));
        for (int a = 0; a < 3; ++a) {
            if (std::abs(lengths[static_cast<std::size_t>(a)]) < 1e-12) return;  // a flattened axis: no rotation can be read
            for (int c = 0; c < 3; ++c) axes[a][c] /= lengths[static_cast<std::size_t>(a)];
        }
        // Rotation matrix element (row r, column c) = axes[c][r].
        const double trace = axes[0][0] + axes[1][1] + axes[2][2];
        double x, y, z, w;
        if (trace > 0) {
            const double s = std::sqrt(trace + 1.0) * 2.0;
            w = 0.25 * s;
            x = (axes[1][2] - axes[2][1]) / s;
            y = (axes[2][0] - axes[0][2]) / s;
            z = (axes[0][1] - axes[1][0]) / s;
        } else if (axes[0][0] > axes[1][1] && axes[0][0] > axes[2][2]) {
            const double s = std::sqrt(1.0 + axes[0][0] - axes[1][1] - axes[2][2]) * 2.0;
            w = (axes[1][2] - axes[2][1]) / s;
            x = 0.25 * s;
            y = (axes[1][0] + axes[0][1]) / s;
            z = (axes[2][0] + axes[0][2]) / s;
        } else if (axes[1][1] > axes[2][2]) {
            const double s = std::sqrt(1.0 + axes[1][1] - axes[0][0] - axes[2][2]) * 2.0;
            w = (axes[2][0] - axes[0][2]) / s;
            x = (axes[1][0] + axes[0][1]) / s;
            y = 0.25 * s;
            z = (axes[2][1] + axes[1][2]) / s;
        } else {
            const double s = std::sqrt(1.0 + axes[2][2] - axes[0][0] - axes[1][1]) * 2.0;
            w = (axes[0][1] - axes[1][0]) / s;
            x = (axes[2][0] + axes[0][2]) / s;
            y = (axes[2][1] + axes[1][2]) / s;
            z = 0.25 * s;
        }
        rotation = Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w));
    }

    // With one parent at most per node, a cycle is a parent chain that comes back to itself.
    void CheckCycles() const {
        enum : std::uint8_t { Unseen = 0, OnPath = 1, Done = 2 };
        std::vector<std::uint8_t> state(parents_.size(), Unseen);
        std::vector<std::size_t> path;
        for (std::size_t start = 0; start < parents_.size(); ++start) {
            path.clear();
            int at = static_cast<int>(start);
            while (at >= 0 && state[static_cast<std::size_t>(at)] == Unseen) {
                state[static_cast<std::size_t>(at)] = OnPath;
                path.push_back(static_cast<std::size_t>(at));
                at = parents_[static_cast<std::size_t>(at)];
            }
            if (at >= 0 && state[static_cast<std::size_t>(at)] == OnPath)
                throw Refusal{"the node hierarchy has a cycle through node " + std::to_string(at)};
            for (const std::size_t node : path) state[node] = Done;
        }
    }

    void ReadRoots() {
        const std::size_t count = source_.nodes.size();
        const tinygltf::Scene* scene = nullptr;
        if (source_.defaultScene >= 0 && static_cast<std::size_t>(source_.defaultScene) < source_.scenes.size())
            scene = &source_.scenes[static_cast<std::size_t>(source_.defaultScene)];
        else if (source_.defaultScene >= 0)
            throw Refusal{"the default scene " + std::to_string(source_.defaultScene) + " does not exist"};
        else if (!source_.scenes.empty())
            scene = &source_.scenes.front();
        if (!scene) {
            for (std::size_t n = 0; n < count; ++n)
                if (parents_[n] < 0) model_.roots.push_back(static_cast<int>(n));
            return;
        }
        model_.extras = scene->extras_json_string;
        std::vector<bool> listed(count, false);
        for (const int root : scene->nodes) {
            if (root < 0 || static_cast<std::size_t>(root) >= count)
                throw Refusal{"the scene names node " + std::to_string(root) + ", the file has " + std::to_string(count) + " nodes"};
            if (parents_[static_cast<std::size_t>(root)] >= 0) throw Refusal{"the scene lists node " + std::to_string(root) + ", which has a parent"};
            if (listed[static_cast<std::size_t>(root)]) throw Refusal{"the scene lists node " + std::to_string(root) + " twice"};
            listed[static_cast<std::size_t>(root)] = true;
            model_.roots.push_back(root);
        }
    }

    const tinygltf::Model& source_;
    const GltfReader::Limits& limits_;
    GltfModel model_;
    std::vector<int> parents_;
    std::size_t vertexTotal_ = 0;
    std::size_t indexTotal_ = 0;
};

}  // namespace

bool GltfReader::IsBinary(std::span<const std::uint8_t> bytes) { return bytes.size() >= 4 && ReadU32(bytes, 0) == kBinaryMagic; }

std::optional<GltfModel> GltfReader::Read(std::span<const std::uint8_t> bytes, std::string_view sourceName, std::string& error,
                                          const Limits& limits) {
    error.clear();
    try {
        if (bytes.empty()) throw Refusal{"the file is empty"};
        if (bytes.size() > limits.maxFileBytes || bytes.size() > std::numeric_limits<unsigned int>::max())
            throw Refusal{"the file has " + std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(limits.maxFileBytes) + " allowed"};
        const bool binary = IsBinary(bytes);
        const std::span<const std::uint8_t> json = binary ? CheckBinaryContainer(bytes) : bytes;
        // The parser turns extras into nested values recursively: deep nesting is refused first.
        const std::string tooDeep = JsonLimits::DepthError(
            std::string_view(reinterpret_cast<const char*>(json.data()), json.size()), limits.maxJsonDepth);
        if (!tooDeep.empty()) throw Refusal{tooDeep};

        tinygltf::TinyGLTF parser;
        parser.SetStoreOriginalJSONForExtrasAndExtensions(true);
        parser.SetFsCallbacks(tinygltf::FsCallbacks{&NoFile, &SamePath, &NoRead, &NoWrite, nullptr});
        parser.SetImageLoader(&KeepImageUndecoded, nullptr);
        tinygltf::Model parsed;
        std::string parseError;
        std::string parseWarning;
        const auto size = static_cast<unsigned int>(bytes.size());
        const bool loaded = binary ? parser.LoadBinaryFromMemory(&parsed, &parseError, &parseWarning, bytes.data(), size, "")
                                   : parser.LoadASCIIFromString(&parsed, &parseError, &parseWarning, reinterpret_cast<const char*>(bytes.data()), size, "");
        if (!loaded) {
            std::string reason = parseError.empty() ? std::string("not a glTF 2.0 file") : parseError;
            while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
            for (char& c : reason)
                if (c == '\n' || c == '\r') c = ' ';
            throw Refusal{reason};
        }
        return ModelReader(parsed, limits).Read();
    } catch (const Refusal& refusal) {
        error = refusal.reason;
    } catch (const std::exception& exception) {
        error = std::string("unreadable file (") + exception.what() + ")";
    }
    Log::Error("GLTF - " + std::string(sourceName) + ": " + error);
    return std::nullopt;
}

}  // namespace Engine
