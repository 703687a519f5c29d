#include "platform/render/gl/RenderDevice.h"

#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/gl/ShaderSources.h"

namespace Engine {

namespace {

constexpr int kMainUnit = 0;
constexpr int kDetailUnit = 1;
constexpr int kLightMapUnit = 2;
constexpr int kBumpUnit = 3;
constexpr int kShadowUnit = 4;

enum class CullMode { Off = 0, Front = 1, Back = 2 };

void SetMatrix(GLint location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

void SetColor3(GLint location, const Color& c, float scale = 1.0f) {
    if (location >= 0) glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

void SetScaleOffset(GLint location, const TextureSlot& slot) {
    if (location >= 0) glUniform4f(location, slot.scale.x, slot.scale.y, slot.offset.x, slot.offset.y);
}

// Inverse transpose of the upper 3x3, column major.
void NormalMatrix(const Matrix4x4& m, float out[9], float& determinant) {
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    determinant = a * A + b * B + c * C;
    const float inv = std::fabs(determinant) > 1e-20f ? 1.0f / determinant : 0.0f;
    // (M^-1)^T = cofactor matrix / det; element (row, col) goes to out[col * 3 + row].
    const float cof[3][3] = {{A, B, C}, {D, E, F}, {G, H, I}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * inv;
}

}  // namespace

struct RenderDevice::SurfaceProgram {
    std::unique_ptr<ShaderProgram> program;
    std::uint64_t viewSerial = 0;
    GLint objectToWorld = -1, normalToWorld = -1, worldToClip = -1, mirrorSign = -1;
    GLint color = -1, mainST = -1, mainRotation = -1, detailST = -1, detailRotation = -1, lightMapST = -1;
    GLint bumpScale = -1, uvOrientation = -1, cutoff = -1, glossiness = -1;
    GLint cameraPosition = -1, lightDirection = -1, lightColor = -1, ambientColor = -1;
    GLint worldToShadowMap = -1, shadowStrength = -1, shadowTexel = -1, shadowNormalOffset = -1, opaque = -1;

    void Locate() {
        ShaderProgram& p = *program;
        objectToWorld = p.Location("uObjectToWorld");
        normalToWorld = p.Location("uNormalToWorld");
        worldToClip = p.Location("uWorldToClip");
        mirrorSign = p.Location("uMirrorSign");
        color = p.Location("_Color");
        mainST = p.Location("_MainTex_ST");
        mainRotation = p.Location("_MainRotation");
        detailST = p.Location("_DetailAlbedoMap_ST");
        detailRotation = p.Location("_DetailRotation");
        lightMapST = p.Location("_LightMap_ST");
        bumpScale = p.Location("_BumpScale");
        uvOrientation = p.Location("_uvOrientation");
        cutoff = p.Location("_Cutoff");
        glossiness = p.Location("_Glossiness");
        cameraPosition = p.Location("uCameraPosition");
        lightDirection = p.Location("uLightDirection");
        lightColor = p.Location("uLightColor");
        ambientColor = p.Location("uAmbientColor");
        worldToShadowMap = p.Location("uWorldToShadowMap");
        shadowStrength = p.Location("uShadowStrength");
        shadowTexel = p.Location("uShadowTexel");
        shadowNormalOffset = p.Location("uShadowNormalOffset");
        opaque = p.Location("uOpaque");
        p.SetSamplerUnit("_MainTex", kMainUnit);
        p.SetSamplerUnit("_DetailAlbedoMap", kDetailUnit);
        p.SetSamplerUnit("_LightMap", kLightMapUnit);
        p.SetSamplerUnit("_BumpMap", kBumpUnit);
        p.SetSamplerUnit("uShadowMap", kShadowUnit);
    }
};

// The slots the built-in programs read, taken out of a material once per material version.
struct RenderDevice::ResolvedMaterial {
    std::weak_ptr<Material> source;
    std::uint64_t version = 0;
    Color color;
    TextureSlot main, detail, lightMap, bump;
    Matrix4x4 mainRotation, detailRotation;
    float bumpScale = 1, uvOrientation = 0, cutoff = 0.5f, glossiness = 0.3f;
    bool unlit = false, normalMap = false, alphaTest = false, blend = false;
    CullMode cull = CullMode::Back;
};

RenderDevice::RenderDevice(GraphicsApi api) : api_(api) {
    glGenVertexArrays(1, &emptyVertexArray_);
    skyProgram_ = ShaderProgram::Build(api_, ShaderSources::kSkyVertex, ShaderSources::kSkyFragment, {});

    // A depth texture that never shadows, bound whenever the sun casts no shadow: comparison
    // samplers must always see a depth texture.
    glGenTextures(1, &noShadowTexture_);
    glBindTexture(GL_TEXTURE_2D, noShadowTexture_);
    const GLuint farthest = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &farthest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    ready_ = skyProgram_ && GetSurfaceProgram(false, false, false) && GetShadowProgram(false);
    Gl::CheckErrors("RenderDevice setup");
}

RenderDevice::~RenderDevice() {
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteTextures(1, &noShadowTexture_);
}

RenderDevice::SurfaceProgram* RenderDevice::GetSurfaceProgram(bool unlit, bool normalMap, bool alphaTest) {
    const int key = (unlit ? 1 : 0) | (normalMap ? 2 : 0) | (alphaTest ? 4 : 0);
    auto it = programs_.find(key);
    if (it == programs_.end()) {
        std::vector<std::string> defines;
        if (unlit) defines.push_back("UNLIT");
        if (normalMap) defines.push_back("NORMAL_MAP");
        if (alphaTest) defines.push_back("ALPHA_TEST");
        auto entry = std::make_unique<SurfaceProgram>();
        entry->program = ShaderProgram::Build(api_, ShaderSources::kSurfaceVertex, ShaderSources::kSurfaceFragment, defines);
        if (entry->program) entry->Locate();
        it = programs_.emplace(key, std::move(entry)).first;
    }
    return it->second->program ? it->second.get() : nullptr;
}

RenderDevice::SurfaceProgram* RenderDevice::GetShadowProgram(bool alphaTest) {
    const int key = 100 + (alphaTest ? 1 : 0);
    auto it = programs_.find(key);
    if (it == programs_.end()) {
        std::vector<std::string> defines;
        if (alphaTest) defines.push_back("ALPHA_TEST");
        auto entry = std::make_unique<SurfaceProgram>();
        entry->program = ShaderProgram::Build(api_, ShaderSources::kShadowVertex, ShaderSources::kShadowFragment, defines);
        if (entry->program) entry->Locate();
        it = programs_.emplace(key, std::move(entry)).first;
    }
    return it->second->program ? it->second.get() : nullptr;
}

const RenderDevice::ResolvedMaterial& RenderDevice::Resolve(const std::shared_ptr<Material>& material) {
    auto& slot = materials_[material.get()];
    // Same object (same ownership, not only the same address) and same version: still good.
    const bool sameObject = slot && !slot->source.owner_before(material) && !material.owner_before(slot->source) &&
                            !slot->source.expired();
    if (sameObject && slot->version == material->GetVersion()) return *slot;
    if (!slot) slot = std::make_unique<ResolvedMaterial>();
    ResolvedMaterial& r = *slot;
    const Material& m = *material;
    r.source = material;
    r.version = m.GetVersion();
    r.color = m.GetColor();
    r.main = m.GetTextureSlot("_MainTex");
    r.detail = m.GetTextureSlot("_DetailAlbedoMap");
    r.lightMap = m.GetTextureSlot("_LightMap");
    r.bump = m.GetTextureSlot("_BumpMap");
    r.mainRotation = m.GetMatrix("_MainRotation");
    r.detailRotation = m.GetMatrix("_DetailRotation");
    r.bumpScale = m.HasFloat("_BumpScale") ? m.GetFloat("_BumpScale") : 1.0f;
    r.uvOrientation = m.GetFloat("_uvOrientation");
    r.cutoff = m.HasFloat("_Cutoff") ? m.GetFloat("_Cutoff") : 0.5f;
    r.glossiness = m.GetFloat("_Glossiness");
    r.unlit = m.GetShaderName().rfind("Unlit", 0) == 0;
    r.normalMap = m.IsKeywordEnabled("_NORMALMAP") && r.bump.texture != nullptr;
    r.alphaTest = m.IsKeywordEnabled("_ALPHATEST_ON");
    r.blend = m.IsKeywordEnabled("_ALPHABLEND_ON");
    r.cull = m.HasFloat("_Cull") ? static_cast<CullMode>(static_cast<int>(m.GetFloat("_Cull"))) : CullMode::Back;
    if (!r.unlit && m.GetShaderName() != Material::kStandardShader) {
        static std::set<std::string> reported;
        if (reported.insert(m.GetShaderName()).second)
            Log::Warning("Shader '" + m.GetShaderName() + "' is not built in; drawing with Standard");
    }
    return r;
}

void RenderDevice::ApplyViewUniforms(SurfaceProgram& p, const ViewSetup& view) {
    if (p.viewSerial == viewSerial_) return;
    p.viewSerial = viewSerial_;
    SetMatrix(p.worldToClip, view.projection * view.worldToView);
    if (p.cameraPosition >= 0) glUniform3f(p.cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    const Vector3 toLight = -view.sun.direction.Normalized();
    if (p.lightDirection >= 0) glUniform3f(p.lightDirection, toLight.x, toLight.y, toLight.z);
    SetColor3(p.lightColor, view.sun.color, view.sun.enabled ? view.sun.intensity : 0.0f);
    SetColor3(p.ambientColor, view.ambientColor);
    SetMatrix(p.worldToShadowMap, view.shadow.worldToShadowMap);
    if (p.shadowTexel >= 0) glUniform1f(p.shadowTexel, 1.0f / static_cast<float>(view.shadow.resolution));
    if (p.shadowNormalOffset >= 0) glUniform1f(p.shadowNormalOffset, view.shadow.normalOffset);
}

void RenderDevice::ApplyMaterialUniforms(SurfaceProgram& p, const ResolvedMaterial& m, bool bindAllTextures) {
    if (p.color >= 0) glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
    SetScaleOffset(p.mainST, m.main);
    SetMatrix(p.mainRotation, m.mainRotation);
    if (p.uvOrientation >= 0) glUniform1f(p.uvOrientation, m.uvOrientation);
    if (p.cutoff >= 0) glUniform1f(p.cutoff, m.cutoff);
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    glBindTexture(GL_TEXTURE_2D, cache_.GetTexture(m.main.texture));
    if (!bindAllTextures) return;
    SetScaleOffset(p.detailST, m.detail);
    SetMatrix(p.detailRotation, m.detailRotation);
    SetScaleOffset(p.lightMapST, m.lightMap);
    if (p.bumpScale >= 0) glUniform1f(p.bumpScale, m.bumpScale);
    if (p.glossiness >= 0) glUniform1f(p.glossiness, m.glossiness);
    if (p.opaque >= 0) glUniform1f(p.opaque, m.blend ? 0.0f : 1.0f);
    glActiveTexture(GL_TEXTURE0 + kDetailUnit);
    glBindTexture(GL_TEXTURE_2D, cache_.GetTexture(m.detail.texture));
    glActiveTexture(GL_TEXTURE0 + kLightMapUnit);
    glBindTexture(GL_TEXTURE_2D, cache_.GetTexture(m.lightMap.texture));
    glActiveTexture(GL_TEXTURE0 + kBumpUnit);
    glBindTexture(GL_TEXTURE_2D, m.bump.texture ? cache_.GetTexture(m.bump.texture) : cache_.GetFlatNormalTexture());
}

void RenderDevice::DrawShadowPass(const ViewSetup& view, const std::vector<DrawItem>& items) {
    if (!shadowMap_.EnsureSize(view.shadow.resolution, view.shadow.resolution)) return;
    shadowMap_.Bind();
    glViewport(0, 0, view.shadow.resolution, view.shadow.resolution);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast, so that single-sided panels shadow from either side; the slope-scaled
    // offset keeps lit faces off their own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4.0f);
    SurfaceProgram* current = nullptr;
    const ResolvedMaterial* currentMaterial = nullptr;
    for (const DrawItem& item : items) {
        if (!item.castShadows || !item.mesh || !item.material || GetQueue(item) > kLastOpaqueQueue) continue;
        const ResolvedMaterial& m = Resolve(item.material);
        if (m.blend) continue;
        const GpuMesh& gpu = cache_.GetMesh(item.mesh);
        if (!gpu.drawable || gpu.subMeshes.empty()) continue;
        const auto& range = gpu.subMeshes[static_cast<size_t>(std::min<int>(item.subMesh, static_cast<int>(gpu.subMeshes.size()) - 1))];
        if (range.count == 0) continue;
        SurfaceProgram* program = GetShadowProgram(m.alphaTest);
        if (!program) continue;
        if (program != current) {
            current = program;
            currentMaterial = nullptr;
            program->program->Use();
            SetMatrix(program->worldToClip, view.shadow.worldToLightClip);
        }
        if (&m != currentMaterial) {
            currentMaterial = &m;
            ApplyMaterialUniforms(*program, m, false);
        }
        SetMatrix(program->objectToWorld, item.objectToWorld);
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.byteOffset));
        ++lastDrawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void RenderDevice::DrawSky(const ViewSetup& view) {
    if (!skyProgram_) return;
    Matrix4x4 rotationOnly = view.worldToView;
    rotationOnly.m[12] = rotationOnly.m[13] = rotationOnly.m[14] = 0.0f;
    skyProgram_->Use();
    SetMatrix(skyProgram_->Location("uClipToWorldDirection"), (view.projection * rotationOnly).Inverse());
    SetColor3(skyProgram_->Location("uSkyTop"), view.skyTopColor);
    SetColor3(skyProgram_->Location("uSkyHorizon"), view.skyHorizonColor);
    SetColor3(skyProgram_->Location("uGround"), view.groundColor);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void RenderDevice::DrawView(GLuint framebuffer, int targetWidth, int targetHeight, const ViewSetup& view,
                            const std::vector<DrawItem>& items) {
    lastDrawCalls_ = 0;
    if (!ready_) return;
    ++viewSerial_;
    const bool shadows = view.sun.enabled && view.sun.shadows && view.shadow.enabled && view.sun.shadowStrength > 0.0f;
    if (shadows) DrawShadowPass(view, items);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    const bool wholeTarget = view.viewportX <= 0 && view.viewportY <= 0 && view.viewportX + view.viewportWidth >= targetWidth &&
                             view.viewportY + view.viewportHeight >= targetHeight;
    if (wholeTarget) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    }
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (view.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b, view.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(view);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.GetTexture() : noShadowTexture_);

    SurfaceProgram* current = nullptr;
    const ResolvedMaterial* currentMaterial = nullptr;
    bool blending = false;
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLenum frontFace = GL_CW;
    glFrontFace(frontFace);
    CullMode cull = CullMode::Back;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    float lastShadowStrength = -1.0f;

    for (const DrawItem& item : items) {
        if (!item.inView || !item.mesh || !item.material) continue;
        const ResolvedMaterial& m = Resolve(item.material);
        const GpuMesh& gpu = cache_.GetMesh(item.mesh);
        if (!gpu.drawable || gpu.subMeshes.empty()) continue;
        const auto& range = gpu.subMeshes[static_cast<size_t>(std::min<int>(item.subMesh, static_cast<int>(gpu.subMeshes.size()) - 1))];
        if (range.count == 0) continue;
        SurfaceProgram* program = GetSurfaceProgram(m.unlit, m.normalMap, m.alphaTest);
        if (!program) continue;
        if (program != current) {
            current = program;
            currentMaterial = nullptr;
            lastShadowStrength = -1.0f;
            program->program->Use();
            ApplyViewUniforms(*program, view);
        }
        if (&m != currentMaterial) {
            currentMaterial = &m;
            ApplyMaterialUniforms(*program, m, true);
        }
        if (m.blend != blending) {
            blending = m.blend;
            if (blending) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        float normalMatrix[9];
        float determinant = 1.0f;
        NormalMatrix(item.objectToWorld, normalMatrix, determinant);
        const GLenum wantedFront = determinant < 0.0f ? GL_CCW : GL_CW;
        if (wantedFront != frontFace) glFrontFace(frontFace = wantedFront);
        if (m.cull != cull) {
            cull = m.cull;
            if (cull == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);
            }
        }
        const float shadowStrength = shadows && item.receiveShadows ? view.sun.shadowStrength : 0.0f;
        if (shadowStrength != lastShadowStrength && program->shadowStrength >= 0) {
            glUniform1f(program->shadowStrength, shadowStrength);
            lastShadowStrength = shadowStrength;
        }
        SetMatrix(program->objectToWorld, item.objectToWorld);
        if (program->normalToWorld >= 0) glUniformMatrix3fv(program->normalToWorld, 1, GL_FALSE, normalMatrix);
        if (program->mirrorSign >= 0) glUniform1f(program->mirrorSign, determinant < 0.0f ? -1.0f : 1.0f);
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.byteOffset));
        ++lastDrawCalls_;
    }

    // Leave plain state for whoever draws next (the interface overlay).
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
    Gl::CheckErrors("DrawView");
}

Framebuffer* RenderDevice::GetColorTarget(std::uint64_t targetId, int width, int height) {
    auto& slot = colorTargets_[targetId];
    if (!slot) slot = std::make_unique<Framebuffer>(Framebuffer::Kind::Color);
    if (!slot->EnsureSize(width, height)) return nullptr;
    return slot.get();
}

void RenderDevice::ReleaseColorTarget(std::uint64_t targetId) { colorTargets_.erase(targetId); }

Framebuffer* RenderDevice::FindColorTarget(std::uint64_t targetId) const {
    const auto it = colorTargets_.find(targetId);
    return it != colorTargets_.end() ? it->second.get() : nullptr;
}

void RenderDevice::Sweep() {
    cache_.Sweep();
    for (auto it = materials_.begin(); it != materials_.end();) {
        if (it->second->source.expired())
            it = materials_.erase(it);
        else
            ++it;
    }
}

}  // namespace Engine
