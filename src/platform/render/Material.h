#pragma once
// Surface description read by the shaders: a shader name, named slots of colours, textures (each
// with a scale and an offset of its texture coordinates), floats and matrices, shader keywords,
// tags and a render queue.
//
// The "Standard" shader defines these slots (a new material has them with these values):
//   colours   "_Color" (white, the main colour)
//   textures  "_MainTex", "_DetailAlbedoMap", "_BumpMap", "_LightMap" (none, scale 1, offset 0)
//   floats    "_Cutoff" 0.5, "_BumpScale" 1, "_Glossiness" 0.3, "_uvOrientation" 0
//   matrices  "_MainRotation", "_DetailRotation" (identity)
//   keywords  "_NORMALMAP", "_ALPHATEST_ON", "_ALPHABLEND_ON" (all off)
// The renderer also reads "_Cull" when present (0 both faces, 1 back faces only, 2 front faces
// only, the default). Shader names starting with "Unlit" draw without sun and ambient light (a
// background photo); unknown names draw as "Standard".
// Reading a slot that does not exist gives the empty value (clear colour, no texture, scale 1 and
// offset 0, 0.0, identity); setting it creates it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

namespace Engine {

enum class RenderQueue { Background = 1000, Geometry = 2000, AlphaTest = 2450, Transparent = 3000, Overlay = 4000 };

// Texture slot: the texture and the placement of texture coordinates (uv * scale + offset).
struct TextureSlot {
    std::shared_ptr<Texture2D> texture;
    Vector2 scale = Vector2::one();
    Vector2 offset = Vector2::zero();
};

class Material {
public:
    static constexpr const char* kStandardShader = "Standard";
    // Unlit and invisible except where the sun's shadow falls, which it darkens by its colour's
    // alpha (blended): products cast their shadows onto a photo behind them.
    static constexpr const char* kShadowCatcherShader = "UnlitShadowCatcher";
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    std::string name;
    // Draw order group: up to 2500 drawn opaque-like (front to back), above back to front.
    int renderQueue = static_cast<int>(RenderQueue::Geometry);

    explicit Material(std::string shaderName = kStandardShader);
    Material(std::string materialName, std::string shaderName);
    // Copies name, shader, every slot, keywords, tags and render queue.
    Material(const Material& other) = default;
    Material& operator=(const Material& other);

    const std::string& GetShaderName() const { return shaderName_; }
    // Switching to another shader adds that shader's slots that are missing; existing slots stay.
    void SetShaderName(std::string shaderName);

    // Colour slots. The main colour is "_Color".
    Color GetColor(const std::string& slot) const;
    void SetColor(const std::string& slot, const Color& value);
    bool HasColor(const std::string& slot) const { return colors_.count(slot) != 0; }
    Color GetColor() const { return GetColor(kMainColor); }
    void SetColor(const Color& value) { SetColor(kMainColor, value); }

    // Texture slots. The main texture is "_MainTex".
    std::shared_ptr<Texture2D> GetTexture(const std::string& slot) const;
    void SetTexture(const std::string& slot, std::shared_ptr<Texture2D> texture);
    bool HasTexture(const std::string& slot) const { return textures_.count(slot) != 0; }
    Vector2 GetTextureScale(const std::string& slot) const;
    void SetTextureScale(const std::string& slot, const Vector2& scale);
    Vector2 GetTextureOffset(const std::string& slot) const;
    void SetTextureOffset(const std::string& slot, const Vector2& offset);
    // The whole slot (an empty slot when missing).
    TextureSlot GetTextureSlot(const std::string& slot) const;
    std::vector<std::string> GetTextureSlotNames() const;

    float GetFloat(const std::string& slot) const;
    void SetFloat(const std::string& slot, float value);
    bool HasFloat(const std::string& slot) const { return floats_.count(slot) != 0; }
    int GetInt(const std::string& slot) const { return static_cast<int>(GetFloat(slot)); }
    void SetInt(const std::string& slot, int value) { SetFloat(slot, static_cast<float>(value)); }

    Matrix4x4 GetMatrix(const std::string& slot) const;
    void SetMatrix(const std::string& slot, const Matrix4x4& value);
    bool HasMatrix(const std::string& slot) const { return matrices_.count(slot) != 0; }

    // True when any kind of slot has this name.
    bool HasProperty(const std::string& slot) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    // Sorted.
    std::vector<std::string> GetShaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
    void SetShaderKeywords(const std::vector<std::string>& keywords);

    // Tags ("RenderType" = "Opaque", "TransparentCutout", "Transparent" ...).
    void SetOverrideTag(const std::string& tag, const std::string& value);
    // The tag's value, or `fallback` when it is not set.
    std::string GetTag(const std::string& tag, const std::string& fallback = std::string()) const;

    // Takes every slot, keyword, tag, the shader and the render queue of `other`; keeps the name.
    void CopyPropertiesFromMaterial(const Material& other);

    // Bumped by every change, so that users of derived data (uniform blocks) know to refresh.
    std::uint64_t GetVersion() const { return version_; }

private:
    void AddShaderDefaults();

    std::string shaderName_;
    std::map<std::string, Color> colors_;
    std::map<std::string, TextureSlot> textures_;
    std::map<std::string, float> floats_;
    std::map<std::string, Matrix4x4> matrices_;
    std::set<std::string> keywords_;
    std::map<std::string, std::string> tags_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
