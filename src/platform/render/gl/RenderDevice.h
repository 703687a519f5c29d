#pragma once
// Draws prepared views with OpenGL: the sun's shadow pass, the sky or clear, then the sorted draw
// items with the built-in programs. Owns the GPU caches, the programs and the framebuffers of
// offscreen targets. Everything here runs with the device's context current.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawItem.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/ViewSetup.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/ShaderProgram.h"

namespace Engine {

class RenderDevice {
public:
    explicit RenderDevice(GraphicsApi api);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // False when the built-in programs could not be built (nothing is drawn then).
    bool IsReady() const { return ready_; }
    GraphicsApi GetApi() const { return api_; }
    GpuCache& GetCache() { return cache_; }

    // Draws into `framebuffer` (0: the window) of the given size. `items` must be sorted.
    void DrawView(GLuint framebuffer, int targetWidth, int targetHeight, const ViewSetup& view,
                  const std::vector<DrawItem>& items);

    // The colour framebuffer kept for a target id (offscreen cameras, the headless screen),
    // created or remade at the size and samples asked (see Framebuffer::EnsureSize).
    Framebuffer* GetColorTarget(std::uint64_t targetId, int width, int height, int samples = 1);
    void ReleaseColorTarget(std::uint64_t targetId);
    // The framebuffer kept for a target id, or none when it was never made.
    Framebuffer* FindColorTarget(std::uint64_t targetId) const;
    // Colour framebuffers made or remade at a new size so far, for tests and statistics.
    int GetColorTargetsMade() const { return colorTargetsMade_; }

    // Drops GPU copies of released meshes and textures and cached material data.
    void Sweep();

    // Draw calls of the last DrawView (shadow pass included), for tests and statistics.
    int GetLastDrawCallCount() const { return lastDrawCalls_; }
    // Depth maps drawn so far (kept ones not counted).
    int GetDepthMapsDrawn() const { return depthMapsDrawn_; }

private:
    struct SurfaceProgram;
    struct ResolvedMaterial;
    // Instances of one mesh range drawn with one program, material and state by one call.
    struct Batch {
        SurfaceProgram* program = nullptr;
        const ResolvedMaterial* material = nullptr;
        const GpuMesh* mesh = nullptr;
        GpuMesh::Range range;
        bool mirrored = false;
        bool receiveShadows = false;
        int queue = 0;
        int firstInstance = 0;
        int instanceCount = 0;
    };
    static constexpr int kFloatsPerInstance = 25;
    // The lighting a view's surface programs compute besides the material's own: a software
    // rasteriser runs every instruction of a program on every pixel whatever its branches, so an
    // effect that is off (or a surface that receives no shadow) gets a program without it.
    enum class ShadowFilter { None = 0, Narrow = 1, Soft = 2 };
    struct Lighting {
        ShadowFilter shadows = ShadowFilter::None;
        bool contact = false;
    };

    // Groups the items of one pass into batches and uploads their instance data.
    std::vector<Batch> BuildBatches(const std::vector<DrawItem>& items, bool shadowPass, const Lighting& lighting);
    void DrawBatch(const Batch& batch);

    SurfaceProgram* GetSurfaceProgram(const ResolvedMaterial& material, const Lighting& lighting);
    SurfaceProgram* GetShadowProgram(bool alphaTest);
    const ResolvedMaterial& Resolve(const std::shared_ptr<Material>& material);
    void DrawShadowPass(const ViewSetup& view, const std::vector<DrawItem>& items);
    void DrawContactPass(const ViewSetup& view, const std::vector<DrawItem>& items);
    // Draws the casters' depth into `target` seen through `worldToClip`: both faces with a depth
    // offset (shadow map), or only the faces turned down, seen from below (contact map).
    // The map is drawn again only when what it shows changed: the same casters (meshes, placements,
    // materials and cut-out textures, in any order) seen through the same matrix leave the map of
    // the last frame as it is. The sun's map is fitted to the casters, not to the camera, so
    // turning round a still product costs no depth pass.
    struct DepthPassMemo {
        bool valid = false;
        std::uint64_t signature = 0;
        GLuint texture = 0;
        int resolution = 0;
    };
    void DrawDepthPass(Framebuffer& target, DepthPassMemo& memo, int resolution, const Matrix4x4& worldToClip,
                       const std::vector<DrawItem>& items, bool undersides);
    std::uint64_t DepthPassSignature(const Matrix4x4& worldToClip, const std::vector<DrawItem>& items, bool undersides);
    void DrawSky(const ViewSetup& view);
    void ApplyViewUniforms(SurfaceProgram& program, const ViewSetup& view);
    void ApplyMaterialUniforms(SurfaceProgram& program, const ResolvedMaterial& material, bool bindAllTextures);

    GraphicsApi api_;
    bool ready_ = false;
    GpuCache cache_;
    std::map<int, std::unique_ptr<SurfaceProgram>> programs_;
    std::unique_ptr<ShaderProgram> skyProgram_;
    GLuint emptyVertexArray_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<float> instanceData_;
    Framebuffer shadowMap_{Framebuffer::Kind::ShadowDepth};
    Framebuffer contactMap_{Framebuffer::Kind::Depth};
    DepthPassMemo shadowMemo_;
    DepthPassMemo contactMemo_;
    GLuint noShadowTexture_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Framebuffer>> colorTargets_;
    std::unordered_map<const Material*, std::unique_ptr<ResolvedMaterial>> materials_;
    std::uint64_t viewSerial_ = 0;
    int lastDrawCalls_ = 0;
    int depthMapsDrawn_ = 0;
    int colorTargetsMade_ = 0;
    int maxSamples_ = 1;
};

}  // namespace Engine
