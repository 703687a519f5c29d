#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the source's version
// moves on. Entries whose source was released are deleted by Sweep().
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/Gl.h"

namespace Engine {

struct GpuMesh {
    struct Range {
        GLsizei count = 0;
        size_t byteOffset = 0;
    };
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<Range> subMeshes;
    std::uint64_t version = 0;
    bool drawable = false;  // false for meshes with bad indices or attribute counts
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    bool hasMipmaps = false;
};

class GpuCache {
public:
    // Interleaved vertex layout: position 3, normal 3, uv 2, uv2 2, tangent 4 floats.
    static constexpr int kFloatsPerVertex = 14;
    // Per-instance attributes follow the vertex attributes: 4 columns of the placement and 3 of
    // the normal matrix. Their arrays are enabled in every mesh's vertex array with a divisor of
    // 1; the drawing code points them into its instance buffer.
    static constexpr GLuint kFirstInstanceAttribute = 5;
    static constexpr GLuint kInstanceAttributeCount = 7;

    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The current GPU copy (uploaded now when missing or stale).
    const GpuMesh& GetMesh(const std::shared_ptr<Mesh>& mesh);
    // The texture name with the texture's sampler state applied; the white texture for none.
    GLuint GetTexture(const std::shared_ptr<Texture2D>& texture);

    GLuint GetWhiteTexture() const { return white_; }
    // Normal map pointing straight out of the surface.
    GLuint GetFlatNormalTexture() const { return flatNormal_; }

    // Deletes the copies of released meshes and textures.
    void Sweep();

    size_t GetMeshCount() const { return meshes_.size(); }
    size_t GetTextureCount() const { return textures_.size(); }
    // Number of uploads so far (meshes and textures), for tests of the refresh rule.
    std::uint64_t GetUploadCount() const { return uploads_; }

    // The interleaved vertex data GetMesh uploads: missing normals and tangents computed, a
    // missing second uv set replaced by the first.
    static std::vector<float> BuildVertexData(const Mesh& mesh);

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> source;
        GpuTexture gpu;
    };

    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void Upload(const Texture2D& texture, GpuTexture& gpu);
    static void ApplySampler(const Texture2D& texture, GpuTexture& gpu);

    std::unordered_map<std::uint64_t, MeshEntry> meshes_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    GLuint white_ = 0;
    GLuint flatNormal_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace Engine
