#include "platform/render/gl/GpuCache.h"

#include "platform/core/Log.h"

namespace Engine {

namespace {

GLuint MakeSolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const std::uint8_t pixel[4] = {r, g, b, a};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

GLint WrapFor(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
    }
}

}  // namespace

GpuCache::GpuCache() {
    white_ = MakeSolidTexture(255, 255, 255, 255);
    flatNormal_ = MakeSolidTexture(128, 128, 255, 255);
}

GpuCache::~GpuCache() {
    for (auto& [id, entry] : meshes_) {
        glDeleteVertexArrays(1, &entry.gpu.vertexArray);
        glDeleteBuffers(1, &entry.gpu.vertexBuffer);
        glDeleteBuffers(1, &entry.gpu.indexBuffer);
    }
    for (auto& [id, entry] : textures_) glDeleteTextures(1, &entry.gpu.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &flatNormal_);
}

std::vector<float> GpuCache::BuildVertexData(const Mesh& mesh) {
    const size_t count = mesh.GetVertices().size();
    const auto& positions = mesh.GetVertices();
    const std::vector<Vector3> computedNormals = mesh.GetNormals().size() == count ? std::vector<Vector3>() : mesh.ComputeNormals();
    const auto& normals = computedNormals.empty() ? mesh.GetNormals() : computedNormals;
    const bool hasUv = mesh.GetUV().size() == count;
    const auto& uv2 = mesh.GetUV2().size() == count ? mesh.GetUV2() : mesh.GetUV();
    const bool hasUv2 = uv2.size() == count;
    std::vector<Vector4> computedTangents;
    if (mesh.GetTangents().size() != count) {
        if (computedNormals.empty()) {
            computedTangents = mesh.ComputeTangents();
        } else {
            Mesh withNormals(mesh);
            withNormals.SetNormals(computedNormals);
            computedTangents = withNormals.ComputeTangents();
        }
    }
    const auto& tangents = computedTangents.empty() ? mesh.GetTangents() : computedTangents;

    std::vector<float> data(count * kFloatsPerVertex);
    float* out = data.data();
    for (size_t i = 0; i < count; ++i) {
        const Vector3& p = positions[i];
        const Vector3& n = normals[i];
        const Vector2 uv = hasUv ? mesh.GetUV()[i] : Vector2();
        const Vector2 uvB = hasUv2 ? uv2[i] : Vector2();
        const Vector4& t = tangents[i];
        const float vertex[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, uvB.x, uvB.y, t.x, t.y, t.z, t.w};
        std::copy(vertex, vertex + kFloatsPerVertex, out);
        out += kFloatsPerVertex;
    }
    return data;
}

void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    gpu.version = mesh.GetVersion();
    gpu.subMeshes.clear();
    gpu.drawable = mesh.IsValid();
    if (!gpu.drawable) {
        Log::Warning("Mesh '" + mesh.name + "' has indices or attribute counts that do not fit its vertices; not drawn");
        return;
    }
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const std::vector<float> vertices = BuildVertexData(mesh);
    std::vector<GLuint> indices;
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s) {
        const auto& list = mesh.GetTriangles(s);
        gpu.subMeshes.push_back({static_cast<GLsizei>(list.size()), indices.size() * sizeof(GLuint)});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const GLint sizes[5] = {3, 3, 2, 2, 4};
    size_t offset = 0;
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[attribute]);
    }
    for (GLuint attribute = kFirstInstanceAttribute; attribute < kFirstInstanceAttribute + kInstanceAttributeCount; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    ++uploads_;
}

const GpuMesh& GpuCache::GetMesh(const std::shared_ptr<Mesh>& mesh) {
    auto [it, inserted] = meshes_.try_emplace(mesh->GetId());
    MeshEntry& entry = it->second;
    if (inserted) entry.source = mesh;
    if (inserted || entry.gpu.version != mesh->GetVersion()) Upload(*mesh, entry.gpu);
    return entry.gpu;
}

void GpuCache::ApplySampler(const Texture2D& texture, GpuTexture& gpu) {
    const GLint wrap = WrapFor(texture.wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
    if (texture.filterMode == FilterMode::Bilinear) {
        minFilter = gpu.hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        magFilter = GL_LINEAR;
    } else if (texture.filterMode == FilterMode::Trilinear) {
        minFilter = gpu.hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        magFilter = GL_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    gpu.wrapMode = texture.wrapMode;
    gpu.filterMode = texture.filterMode;
}

void GpuCache::Upload(const Texture2D& texture, GpuTexture& gpu) {
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int w = texture.GetWidth(), h = texture.GetHeight();
    if (w > 0 && h > 0) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.GetPixelData().data());
    } else {
        const std::uint8_t clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    }
    // Filtered textures get mipmaps so that distant, finely patterned surfaces stay calm.
    gpu.hasMipmaps = texture.filterMode != FilterMode::Point && w > 1 && h > 1;
    if (gpu.hasMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    ApplySampler(texture, gpu);
    gpu.version = texture.GetVersion();
    ++uploads_;
}

GLuint GpuCache::GetTexture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return white_;
    auto [it, inserted] = textures_.try_emplace(texture->GetId());
    TextureEntry& entry = it->second;
    if (inserted) entry.source = texture;
    const bool stale = inserted || entry.gpu.version != texture->GetVersion() ||
                       (entry.gpu.filterMode == FilterMode::Point) != (texture->filterMode == FilterMode::Point);
    if (stale) {
        Upload(*texture, entry.gpu);
    } else if (entry.gpu.wrapMode != texture->wrapMode || entry.gpu.filterMode != texture->filterMode) {
        glBindTexture(GL_TEXTURE_2D, entry.gpu.id);
        ApplySampler(*texture, entry.gpu);
    }
    return entry.gpu.id;
}

void GpuCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.gpu.vertexArray);
            glDeleteBuffers(1, &it->second.gpu.vertexBuffer);
            glDeleteBuffers(1, &it->second.gpu.indexBuffer);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.gpu.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
