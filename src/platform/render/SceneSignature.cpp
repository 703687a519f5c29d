#include "platform/render/SceneSignature.h"

#include "platform/render/HashMix.h"

namespace Engine {

namespace {

using HashMix::Bits;
using HashMix::Mix;

std::uint64_t Mix(std::uint64_t h, const Matrix4x4& m) {
    for (const float v : m.m) h = Mix(h, Bits(v));
    return h;
}

std::uint64_t Mix(std::uint64_t h, const Color& c) {
    return Mix(Mix(Mix(Mix(h, Bits(c.r)), Bits(c.g)), Bits(c.b)), Bits(c.a));
}

std::uint64_t Mix(std::uint64_t h, const Vector3& v) { return Mix(Mix(Mix(h, Bits(v.x)), Bits(v.y)), Bits(v.z)); }

std::uint64_t MixView(std::uint64_t h, const ViewSetup& v) {
    h = Mix(Mix(Mix(h, v.worldToView), v.projection), v.cameraPosition);
    for (const int value : {v.viewportX, v.viewportY, v.viewportWidth, v.viewportHeight, static_cast<int>(v.clearFlags)})
        h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    for (const Color& c : {v.backgroundColor, v.ambientColor, v.ambientGroundColor, v.skyTopColor, v.skyHorizonColor, v.groundColor})
        h = Mix(h, c);
    h = Mix(Mix(Mix(h, v.sun.enabled), v.sun.direction), v.sun.color);
    h = Mix(Mix(Mix(h, Bits(v.sun.intensity)), v.sun.shadows), Bits(v.sun.shadowStrength));
    h = Mix(Mix(Mix(h, v.shadow.enabled), static_cast<std::uint64_t>(v.shadow.resolution)), v.shadow.worldToLightClip);
    h = Mix(Mix(h, v.shadow.worldToShadowMap), Bits(v.shadow.normalOffset));
    h = Mix(Mix(h, Bits(v.shadow.texelSize)), Bits(v.shadow.softness));
    h = Mix(Mix(Mix(h, v.contact.enabled), static_cast<std::uint64_t>(v.contact.resolution)), v.contact.worldToClip);
    for (const float f : {v.contact.minX, v.contact.minZ, v.contact.sizeX, v.contact.sizeZ, v.contact.bottom, v.contact.range,
                          v.contact.strength, v.exposure})
        h = Mix(h, Bits(f));
    return Mix(h, v.toneMapping);
}

std::uint64_t MixTexture(std::uint64_t h, const Texture2D* texture) {
    if (!texture) return Mix(h, 0);
    h = Mix(Mix(h, texture->GetId()), texture->GetVersion());
    return Mix(Mix(h, static_cast<std::uint64_t>(texture->wrapMode)), static_cast<std::uint64_t>(texture->filterMode));
}

}  // namespace

void SceneSignature::AddView(const ViewSetup& view, std::uint64_t target, int surfaceWidth, int surfaceHeight,
                             const std::vector<DrawItem>& items) {
    std::uint64_t h = Mix(Mix(Mix(digest_, target), static_cast<std::uint64_t>(surfaceWidth)), static_cast<std::uint64_t>(surfaceHeight));
    h = MixView(h, view);
    for (const DrawItem& item : items) {
        h = Mix(h, item.mesh ? Mix(item.mesh->GetId(), item.mesh->GetVersion()) : 0);
        h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(item.subMesh)));
        h = Mix(Mix(Mix(h, item.objectToWorld), item.castShadows), item.receiveShadows);
        h = Mix(h, item.inView);
        const Material* material = item.material.get();
        h = Mix(h, reinterpret_cast<std::uintptr_t>(material));
        if (!material) continue;
        materials_.push_back(item.material);
        h = Mix(Mix(h, material->GetVersion()), static_cast<std::uint64_t>(static_cast<std::int64_t>(material->renderQueue)));
        // Texture pictures and sampler settings change without the material's version.
        for (const char* slot : {"_MainTex", "_DetailAlbedoMap", "_LightMap", "_BumpMap"}) h = MixTexture(h, material->GetTexture(slot).get());
    }
    digest_ = h;
}

void SceneSignature::AddValue(std::uint64_t value) { digest_ = Mix(digest_, value); }

bool SceneSignature::DrawsLike(const SceneSignature& other) const {
    if (digest_ != other.digest_ || materials_.size() != other.materials_.size()) return false;
    for (const auto& material : other.materials_)
        if (material.expired()) return false;
    return true;
}

}  // namespace Engine
