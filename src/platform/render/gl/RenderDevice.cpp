#include "platform/render/gl/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/HashMix.h"
#include "platform/render/gl/ShaderSources.h"

namespace Engine {

namespace {

constexpr int kMainUnit = 0;
constexpr int kDetailUnit = 1;
constexpr int kLightMapUnit = 2;
constexpr int kBumpUnit = 3;
constexpr int kShadowUnit = 4;
constexpr int kContactUnit = 5;

enum class CullMode { Off = 0, Front = 1, Back = 2 };

void SetMatrix(GLint location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

void SetColor3(GLint location, const Color& c, float scale = 1.0f) {
    if (location >= 0) glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// Colours chosen as sRGB picture values, as linear light.
Color ToLinear(const Color& c) {
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return Color(channel(c.r), channel(c.g), channel(c.b), c.a);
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
    // Built for a surface without pictures: its colour is given in linear light.
    bool linearColour = false;
    std::uint64_t viewSerial = 0;
    GLint worldToClip = -1, mirrorSign = -1;
    GLint color = -1, mainST = -1, mainRotation = -1, detailST = -1, detailRotation = -1, lightMapST = -1;
    GLint bumpScale = -1, uvOrientation = -1, cutoff = -1, glossiness = -1, metallic = -1, specularHighlights = -1,
          glossyReflections = -1;
    GLint cameraPosition = -1, lightDirection = -1, lightColor = -1, ambientSky = -1, ambientGround = -1;
    GLint skyTop = -1, skyHorizon = -1, skyGround = -1, toneMap = -1, exposure = -1;
    GLint worldToShadowMap = -1, shadowStrength = -1, shadowSoftness = -1, shadowNormalOffset = -1, opaque = -1;
    GLint contactArea = -1, contactHeight = -1;

    void Locate() {
        ShaderProgram& p = *program;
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
        metallic = p.Location("_Metallic");
        specularHighlights = p.Location("_SpecularHighlights");
        glossyReflections = p.Location("_GlossyReflections");
        cameraPosition = p.Location("uCameraPosition");
        lightDirection = p.Location("uLightDirection");
        lightColor = p.Location("uLightColor");
        ambientSky = p.Location("uAmbientSky");
        ambientGround = p.Location("uAmbientGround");
        skyTop = p.Location("uSkyTop");
        skyHorizon = p.Location("uSkyHorizon");
        skyGround = p.Location("uSkyGround");
        toneMap = p.Location("uToneMap");
        exposure = p.Location("uExposure");
        shadowSoftness = p.Location("uShadowSoftness");
        contactArea = p.Location("uContactArea");
        contactHeight = p.Location("uContactHeight");
        worldToShadowMap = p.Location("uWorldToShadowMap");
        shadowStrength = p.Location("uShadowStrength");
        shadowNormalOffset = p.Location("uShadowNormalOffset");
        opaque = p.Location("uOpaque");
        p.SetSamplerUnit("_MainTex", kMainUnit);
        p.SetSamplerUnit("_DetailAlbedoMap", kDetailUnit);
        p.SetSamplerUnit("_LightMap", kLightMapUnit);
        p.SetSamplerUnit("_BumpMap", kBumpUnit);
        p.SetSamplerUnit("uShadowMap", kShadowUnit);
        p.SetSamplerUnit("uContactMap", kContactUnit);
    }
};

// The slots the built-in programs read, taken out of a material once per material version.
struct RenderDevice::ResolvedMaterial {
    std::weak_ptr<Material> source;
    std::uint64_t version = 0;
    Color color;
    TextureSlot main, detail, lightMap, bump;
    Matrix4x4 mainRotation, detailRotation;
    float bumpScale = 1, uvOrientation = 0, cutoff = 0.5f, glossiness = 0.3f, metallic = 0;
    float specularHighlights = 1, glossyReflections = 1;
    bool unlit = false, normalMap = false, alphaTest = false, blend = false, shadowCatcher = false;
    CullMode cull = CullMode::Back;
};

RenderDevice::RenderDevice(GraphicsApi api) : api_(api) {
    maxSamples_ = Framebuffer::MaxSamples();
    glGenVertexArrays(1, &emptyVertexArray_);
    glGenBuffers(1, &instanceBuffer_);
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

    ready_ = skyProgram_ && GetSurfaceProgram(ResolvedMaterial(), Lighting()) && GetShadowProgram(false);
    Gl::CheckErrors("RenderDevice setup");
}

RenderDevice::~RenderDevice() {
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &noShadowTexture_);
}

RenderDevice::SurfaceProgram* RenderDevice::GetSurfaceProgram(const ResolvedMaterial& m, const Lighting& lighting) {
    const bool unlit = m.unlit, normalMap = m.normalMap, alphaTest = m.alphaTest;
    const bool detail = m.detail.texture != nullptr, lightMap = m.lightMap.texture != nullptr;
    // Without a colour texture or detail map the colour is the same on every pixel: it is
    // decoded once here rather than on each pixel.
    const bool plain = m.main.texture == nullptr && !detail;
    const int key = (unlit ? 1 : 0) | (normalMap ? 2 : 0) | (alphaTest ? 4 : 0) | (detail ? 8 : 0) | (lightMap ? 16 : 0) |
                    (m.shadowCatcher ? 32 : 0) | (static_cast<int>(lighting.shadows) << 6) | (lighting.contact ? 256 : 0) |
                    (plain ? 512 : 0);
    auto it = programs_.find(key);
    if (it == programs_.end()) {
        std::vector<std::string> defines;
        if (unlit) defines.push_back("UNLIT");
        if (normalMap) defines.push_back("NORMAL_MAP");
        if (alphaTest) defines.push_back("ALPHA_TEST");
        if (detail) defines.push_back("DETAIL_MAP");
        if (lightMap) defines.push_back("LIGHT_MAP");
        if (m.shadowCatcher) defines.push_back("SHADOW_CATCHER");
        if (lighting.shadows == ShadowFilter::Narrow) defines.push_back("NARROW_SHADOWS");
        if (lighting.shadows == ShadowFilter::Soft) defines.push_back("SOFT_SHADOWS");
        if (lighting.contact) defines.push_back("CONTACT_SHADOWS");
        if (plain) defines.push_back("PLAIN_COLOUR");
        auto entry = std::make_unique<SurfaceProgram>();
        entry->linearColour = plain;
        entry->program = ShaderProgram::Build(api_, ShaderSources::kSurfaceVertex, ShaderSources::kSurfaceFragment, defines);
        if (entry->program) entry->Locate();
        it = programs_.emplace(key, std::move(entry)).first;
    }
    return it->second->program ? it->second.get() : nullptr;
}

RenderDevice::SurfaceProgram* RenderDevice::GetShadowProgram(bool alphaTest) {
    const int key = 1000 + (alphaTest ? 1 : 0);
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
    r.metallic = m.GetFloat("_Metallic");
    r.specularHighlights = m.HasFloat("_SpecularHighlights") ? m.GetFloat("_SpecularHighlights") : 1.0f;
    r.glossyReflections = m.HasFloat("_GlossyReflections") ? m.GetFloat("_GlossyReflections") : 1.0f;
    r.unlit = m.GetShaderName().rfind("Unlit", 0) == 0;
    r.shadowCatcher = m.GetShaderName() == Material::kShadowCatcherShader;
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
    SetColor3(p.ambientSky, view.ambientColor);
    SetColor3(p.ambientGround, view.ambientGroundColor);
    SetColor3(p.skyTop, ToLinear(view.skyTopColor));
    SetColor3(p.skyHorizon, ToLinear(view.skyHorizonColor));
    SetColor3(p.skyGround, ToLinear(view.groundColor));
    if (p.toneMap >= 0) glUniform1f(p.toneMap, view.toneMapping ? 1.0f : 0.0f);
    if (p.exposure >= 0) glUniform1f(p.exposure, view.exposure);
    if (p.shadowSoftness >= 0) glUniform1f(p.shadowSoftness, view.shadow.softness);
    if (p.contactArea >= 0)
        glUniform4f(p.contactArea, view.contact.minX, view.contact.minZ, 1.0f / view.contact.sizeX, 1.0f / view.contact.sizeZ);
    if (p.contactHeight >= 0)
        glUniform3f(p.contactHeight, view.contact.bottom, view.contact.range, view.contact.enabled ? view.contact.strength : 0.0f);
    SetMatrix(p.worldToShadowMap, view.shadow.worldToShadowMap);
    if (p.shadowNormalOffset >= 0) glUniform1f(p.shadowNormalOffset, view.shadow.normalOffset);
}

void RenderDevice::ApplyMaterialUniforms(SurfaceProgram& p, const ResolvedMaterial& m, bool bindAllTextures) {
    if (p.color >= 0) {
        const Color color = p.linearColour ? ToLinear(m.color) : m.color;
        glUniform4f(p.color, color.r, color.g, color.b, color.a);
    }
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
    if (p.metallic >= 0) glUniform1f(p.metallic, m.metallic);
    if (p.specularHighlights >= 0) glUniform1f(p.specularHighlights, m.specularHighlights);
    if (p.glossyReflections >= 0) glUniform1f(p.glossyReflections, m.glossyReflections);
    if (p.opaque >= 0) glUniform1f(p.opaque, m.blend ? 0.0f : 1.0f);
    glActiveTexture(GL_TEXTURE0 + kDetailUnit);
    glBindTexture(GL_TEXTURE_2D, cache_.GetTexture(m.detail.texture));
    glActiveTexture(GL_TEXTURE0 + kLightMapUnit);
    glBindTexture(GL_TEXTURE_2D, cache_.GetTexture(m.lightMap.texture));
    glActiveTexture(GL_TEXTURE0 + kBumpUnit);
    glBindTexture(GL_TEXTURE_2D, m.bump.texture ? cache_.GetTexture(m.bump.texture) : cache_.GetFlatNormalTexture());
}

std::vector<RenderDevice::Batch> RenderDevice::BuildBatches(const std::vector<DrawItem>& items, bool shadowPass,
                                                          const Lighting& lighting) {
    // Items of one queue up to kLastOpaqueQueue that share program, material, mesh and state are
    // drawn as one instanced batch, the batches in the order of their nearest item; above that
    // queue only neighbours merge, so that blending keeps its back-to-front order.
    struct Key {
        const void* program;
        const void* material;
        const void* mesh;
        int subMesh;
        bool mirrored;
        bool receive;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<const void*>()(k.program);
            h = h * 31 + std::hash<const void*>()(k.material);
            h = h * 31 + std::hash<const void*>()(k.mesh);
            return h * 31 + static_cast<size_t>(k.subMesh * 4 + (k.mirrored ? 2 : 0) + (k.receive ? 1 : 0));
        }
    };
    std::vector<Batch> batches;
    std::vector<std::vector<const DrawItem*>> members;
    std::unordered_map<Key, size_t, KeyHash> open;
    int openQueue = -1;
    Key lastKey{};
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material) continue;
        if (shadowPass ? !DrawsInShadowPass(item) : !item.inView) continue;
        const ResolvedMaterial& m = Resolve(item.material);
        const GpuMesh& gpu = cache_.GetMesh(item.mesh);
        if (!gpu.drawable || gpu.subMeshes.empty()) continue;
        const int subMesh = std::min<int>(std::max(item.subMesh, 0), static_cast<int>(gpu.subMeshes.size()) - 1);
        if (gpu.subMeshes[static_cast<size_t>(subMesh)].count == 0) continue;
        const bool receive = !shadowPass && lighting.shadows != ShadowFilter::None && item.receiveShadows;
        Lighting own = lighting;
        if (!receive) own.shadows = ShadowFilter::None;
        SurfaceProgram* program = shadowPass ? GetShadowProgram(m.alphaTest) : GetSurfaceProgram(m, own);
        if (!program) continue;
        const Matrix4x4& w = item.objectToWorld;
        const float determinant = w(0, 0) * (w(1, 1) * w(2, 2) - w(1, 2) * w(2, 1)) -
                                  w(0, 1) * (w(1, 0) * w(2, 2) - w(1, 2) * w(2, 0)) +
                                  w(0, 2) * (w(1, 0) * w(2, 1) - w(1, 1) * w(2, 0));
        const Key key{program, &m, &gpu, subMesh, determinant < 0.0f, receive};
        const int queue = GetQueue(item);
        size_t index = batches.size();
        if (queue <= kLastOpaqueQueue) {
            if (queue != openQueue) {
                open.clear();
                openQueue = queue;
            }
            const auto it = open.find(key);
            if (it != open.end()) index = it->second;
            else open.emplace(key, index);
        } else {
            openQueue = -1;
            open.clear();
            if (!batches.empty() && lastKey == key && batches.back().queue == queue) index = batches.size() - 1;
        }
        if (index == batches.size()) {
            Batch batch;
            batch.program = program;
            batch.material = &m;
            batch.mesh = &gpu;
            batch.range = gpu.subMeshes[static_cast<size_t>(subMesh)];
            batch.mirrored = key.mirrored;
            batch.receiveShadows = key.receive;
            batch.queue = queue;
            batches.push_back(batch);
            members.emplace_back();
        }
        members[index].push_back(&item);
        lastKey = key;
    }

    // Instance data, batch after batch: placement (16 floats) and normal matrix (9 floats).
    instanceData_.clear();
    int first = 0;
    for (size_t b = 0; b < batches.size(); ++b) {
        batches[b].firstInstance = first;
        batches[b].instanceCount = static_cast<int>(members[b].size());
        first += batches[b].instanceCount;
        for (const DrawItem* item : members[b]) {
            instanceData_.insert(instanceData_.end(), item->objectToWorld.m, item->objectToWorld.m + 16);
            float normal[9];
            float determinant = 1.0f;
            NormalMatrix(item->objectToWorld, normal, determinant);
            instanceData_.insert(instanceData_.end(), normal, normal + 9);
        }
    }
    if (!instanceData_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                     GL_STREAM_DRAW);
    }
    return batches;
}

void RenderDevice::DrawBatch(const Batch& batch) {
    glBindVertexArray(batch.mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kFloatsPerInstance * sizeof(float);
    const size_t base = static_cast<size_t>(batch.firstInstance) * stride;
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(GpuCache::kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(GpuCache::kFirstInstanceAttribute + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + (16 + column * 3) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, batch.range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(batch.range.byteOffset),
                            batch.instanceCount);
    ++lastDrawCalls_;
}

using HashMix::Bits;
using HashMix::Finalize;
using HashMix::Mix;

std::uint64_t RenderDevice::DepthPassSignature(const Matrix4x4& worldToClip, const std::vector<DrawItem>& items, bool undersides) {
    std::uint64_t view = undersides ? 1 : 2;
    for (const float v : worldToClip.m) view = Mix(view, Bits(v));
    // Items come sorted by distance from the camera: their sum does not depend on that order.
    std::uint64_t sum = 0, count = 0;
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material || !DrawsInShadowPass(item)) continue;
        // Meshes and textures by their ids (an address may be taken again by a new one); a
        // material by its address and version and what the depth pass reads of it.
        std::uint64_t h = Mix(item.mesh->GetId(), item.mesh->GetVersion());
        h = Mix(h, static_cast<std::uint64_t>(item.subMesh));
        h = Mix(h, reinterpret_cast<std::uintptr_t>(item.material.get()));
        h = Mix(h, item.material->GetVersion());
        h = Mix(h, static_cast<std::uint64_t>(GetQueue(item)));
        if (item.material->HasFloat("_Cutoff")) h = Mix(h, Bits(item.material->GetFloat("_Cutoff")));
        if (const auto texture = item.material->GetTexture(Material::kMainTexture)) h = Mix(Mix(h, texture->GetId()), texture->GetVersion());
        for (const float v : item.objectToWorld.m) h = Mix(h, Bits(v));
        sum += Finalize(h);
        ++count;
    }
    return Mix(Mix(view, sum), count);
}

void RenderDevice::DrawDepthPass(Framebuffer& target, DepthPassMemo& memo, int resolution, const Matrix4x4& worldToClip,
                                 const std::vector<DrawItem>& items, bool undersides) {
    if (!target.EnsureSize(resolution, resolution)) {
        memo.valid = false;
        return;
    }
    const std::uint64_t signature = DepthPassSignature(worldToClip, items, undersides);
    if (memo.valid && memo.signature == signature && memo.texture == target.GetTexture() && memo.resolution == resolution) return;
    memo = {true, signature, target.GetTexture(), resolution};
    ++depthMapsDrawn_;
    const std::vector<Batch> batches = BuildBatches(items, true, Lighting());
    target.Bind();
    glViewport(0, 0, resolution, resolution);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (undersides) {
        // The contact map from below keeps the faces turned down only: a floor that casts (its
        // face turned up) must not hide the sky of the points lying on it.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        // Both faces cast, so that single-sided panels shadow from either side; the slope-scaled
        // offset keeps lit faces off their own depth.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 4.0f);
    }
    const SurfaceProgram* current = nullptr;
    const ResolvedMaterial* currentMaterial = nullptr;
    for (const Batch& batch : batches) {
        if (batch.program != current) {
            current = batch.program;
            currentMaterial = nullptr;
            batch.program->program->Use();
            SetMatrix(batch.program->worldToClip, worldToClip);
        }
        if (batch.material != currentMaterial) {
            currentMaterial = batch.material;
            ApplyMaterialUniforms(*batch.program, *batch.material, false);
        }
        // Seen from below the winding of faces turned down is the other way round.
        if (undersides) glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
        DrawBatch(batch);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

void RenderDevice::DrawShadowPass(const ViewSetup& view, const std::vector<DrawItem>& items) {
    DrawDepthPass(shadowMap_, shadowMemo_, view.shadow.resolution, view.shadow.worldToLightClip, items, false);
}

void RenderDevice::DrawContactPass(const ViewSetup& view, const std::vector<DrawItem>& items) {
    DrawDepthPass(contactMap_, contactMemo_, view.contact.resolution, view.contact.worldToClip, items, true);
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
    if (view.contact.enabled) DrawContactPass(view, items);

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
    glActiveTexture(GL_TEXTURE0 + kContactUnit);
    glBindTexture(GL_TEXTURE_2D, view.contact.enabled && contactMap_.GetId() ? contactMap_.GetTexture() : cache_.GetTexture(nullptr));

    Lighting lighting;
    if (shadows) lighting.shadows = view.shadow.softness * static_cast<float>(view.shadow.resolution) > 1.0f ? ShadowFilter::Soft : ShadowFilter::Narrow;
    lighting.contact = view.contact.enabled;
    const std::vector<Batch> batches = BuildBatches(items, false, lighting);
    const SurfaceProgram* current = nullptr;
    const ResolvedMaterial* currentMaterial = nullptr;
    bool blending = false;
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool mirrored = false;
    glFrontFace(GL_CW);
    CullMode cull = CullMode::Back;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    float lastShadowStrength = -1.0f;
    float lastMirrorSign = 0.0f;

    for (const Batch& batch : batches) {
        SurfaceProgram& program = *batch.program;
        const ResolvedMaterial& m = *batch.material;
        if (&program != current) {
            current = &program;
            currentMaterial = nullptr;
            lastShadowStrength = -1.0f;
            lastMirrorSign = 0.0f;
            program.program->Use();
            ApplyViewUniforms(program, view);
        }
        if (&m != currentMaterial) {
            currentMaterial = &m;
            ApplyMaterialUniforms(program, m, true);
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
        // Mirroring placements turn the winding around.
        if (batch.mirrored != mirrored) {
            mirrored = batch.mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        if (m.cull != cull) {
            cull = m.cull;
            if (cull == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);
            }
        }
        const float shadowStrength = batch.receiveShadows ? view.sun.shadowStrength : 0.0f;
        if (shadowStrength != lastShadowStrength && program.shadowStrength >= 0) {
            glUniform1f(program.shadowStrength, shadowStrength);
            lastShadowStrength = shadowStrength;
        }
        const float mirrorSign = batch.mirrored ? -1.0f : 1.0f;
        if (mirrorSign != lastMirrorSign && program.mirrorSign >= 0) {
            glUniform1f(program.mirrorSign, mirrorSign);
            lastMirrorSign = mirrorSign;
        }
        DrawBatch(batch);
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

Framebuffer* RenderDevice::GetColorTarget(std::uint64_t targetId, int width, int height, int samples) {
    auto& slot = colorTargets_[targetId];
    if (!slot) slot = std::make_unique<Framebuffer>(Framebuffer::Kind::Color);
    if (samples > 1) samples = std::min(samples, maxSamples_);
    if (samples < 1) samples = 1;
    if (slot->GetId() == 0 || slot->GetWidth() != width || slot->GetHeight() != height || slot->GetSamples() != samples)
        ++colorTargetsMade_;
    if (!slot->EnsureSize(width, height, samples)) return nullptr;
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
