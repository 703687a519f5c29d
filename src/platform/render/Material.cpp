#include "platform/render/Material.h"

namespace Engine {

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) { AddShaderDefaults(); }

Material::Material(std::string materialName, std::string shaderName)
    : name(std::move(materialName)), shaderName_(std::move(shaderName)) {
    AddShaderDefaults();
}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    // The version must move past both, or a cache that saw this material before could take the
    // new contents for the old ones.
    const std::uint64_t nextVersion = (version_ > other.version_ ? version_ : other.version_) + 1;
    name = other.name;
    renderQueue = other.renderQueue;
    shaderName_ = other.shaderName_;
    colors_ = other.colors_;
    textures_ = other.textures_;
    floats_ = other.floats_;
    matrices_ = other.matrices_;
    keywords_ = other.keywords_;
    tags_ = other.tags_;
    version_ = nextVersion;
    return *this;
}

void Material::AddShaderDefaults() {
    // Every built-in shader reads the same slot set; unknown shaders get it too so that code that
    // sets the usual slots finds them.
    colors_.try_emplace(kMainColor, Color::White());
    for (const char* slot : {kMainTexture, "_DetailAlbedoMap", "_BumpMap", "_LightMap"}) textures_.try_emplace(slot);
    floats_.try_emplace("_Cutoff", 0.5f);
    floats_.try_emplace("_BumpScale", 1.0f);
    floats_.try_emplace("_Glossiness", 0.3f);
    floats_.try_emplace("_uvOrientation", 0.0f);
    matrices_.try_emplace("_MainRotation", Matrix4x4::Identity());
    matrices_.try_emplace("_DetailRotation", Matrix4x4::Identity());
}

void Material::SetShaderName(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    AddShaderDefaults();
    ++version_;
}

Color Material::GetColor(const std::string& slot) const {
    const auto it = colors_.find(slot);
    return it != colors_.end() ? it->second : Color::Clear();
}

void Material::SetColor(const std::string& slot, const Color& value) {
    colors_[slot] = value;
    ++version_;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& slot) const {
    const auto it = textures_.find(slot);
    return it != textures_.end() ? it->second.texture : nullptr;
}

void Material::SetTexture(const std::string& slot, std::shared_ptr<Texture2D> texture) {
    textures_[slot].texture = std::move(texture);
    ++version_;
}

Vector2 Material::GetTextureScale(const std::string& slot) const { return GetTextureSlot(slot).scale; }

void Material::SetTextureScale(const std::string& slot, const Vector2& scale) {
    textures_[slot].scale = scale;
    ++version_;
}

Vector2 Material::GetTextureOffset(const std::string& slot) const { return GetTextureSlot(slot).offset; }

void Material::SetTextureOffset(const std::string& slot, const Vector2& offset) {
    textures_[slot].offset = offset;
    ++version_;
}

TextureSlot Material::GetTextureSlot(const std::string& slot) const {
    const auto it = textures_.find(slot);
    return it != textures_.end() ? it->second : TextureSlot{};
}

std::vector<std::string> Material::GetTextureSlotNames() const {
    std::vector<std::string> names;
    names.reserve(textures_.size());
    for (const auto& [slot, value] : textures_) names.push_back(slot);
    return names;
}

float Material::GetFloat(const std::string& slot) const {
    const auto it = floats_.find(slot);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(const std::string& slot, float value) {
    floats_[slot] = value;
    ++version_;
}

Matrix4x4 Material::GetMatrix(const std::string& slot) const {
    const auto it = matrices_.find(slot);
    return it != matrices_.end() ? it->second : Matrix4x4::Identity();
}

void Material::SetMatrix(const std::string& slot, const Matrix4x4& value) {
    matrices_[slot] = value;
    ++version_;
}

bool Material::HasProperty(const std::string& slot) const {
    return HasColor(slot) || HasTexture(slot) || HasFloat(slot) || HasMatrix(slot);
}

void Material::EnableKeyword(const std::string& keyword) {
    if (keywords_.insert(keyword).second) ++version_;
}

void Material::DisableKeyword(const std::string& keyword) {
    if (keywords_.erase(keyword) != 0) ++version_;
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords) {
    keywords_ = std::set<std::string>(keywords.begin(), keywords.end());
    ++version_;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    if (value.empty())
        tags_.erase(tag);
    else
        tags_[tag] = value;
    ++version_;
}

std::string Material::GetTag(const std::string& tag, const std::string& fallback) const {
    const auto it = tags_.find(tag);
    return it != tags_.end() ? it->second : fallback;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (this == &other) return;
    const std::string keptName = name;
    *this = other;
    name = keptName;
}

}  // namespace Engine
