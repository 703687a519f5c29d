#include "product/ChangeConfiguration.h"

#include <cstdio>
#include <exception>

#include "materials/MaterialSelection.h"
#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

namespace Configuration {

using Quorvel::Tools::ForEachSelectedMaterial;
using Quorvel::Tools::NameOrNull;
using Quorvel::Tools::SearchPatterns;

void ChangeConfiguration::ApplyColorToHierarchyMaterials(Engine::SceneObject* go, const std::string& colorID, const Engine::Color& col,
                                                         const std::string& searchPattern, const std::string& exlusionPattern) {
    Quorvel::Tools::ColorSelectedMaterials(go, colorID, col, searchPattern, exlusionPattern, SearchPatterns::Alternatives);
}

void ChangeConfiguration::ApplyParametersToHierarchyMaterials(Engine::SceneObject* go, const std::string& texID,
                                                              const std::string& searchPattern, const std::string& exlusionPattern,
                                                              const Engine::Rect& patternRect) {
    const bool hasRect = patternRect.width != 0.0f || patternRect.height != 0.0f;
    std::string line = "Applying " + texID + " to " + NameOrNull(go) + ", except for materials named " + exlusionPattern;
    if (hasRect) {
        char rect[96];
        std::snprintf(rect, sizeof rect, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", patternRect.x, patternRect.y, patternRect.width,
                      patternRect.height);
        line += std::string(" with patternRectangle ") + rect;
    } else {
        line += " w/o patternRectangle";
    }
    Engine::Log::Info(line);
    ForEachSelectedMaterial(go, searchPattern, exlusionPattern, SearchPatterns::Alternatives,
                            [&](Engine::MeshRendererComponent& renderer, Engine::Material& material) {
                                try {
                                    TextureManager::ApplyTextureParameters(texID, material, renderer.GetObject(), patternRect);
                                } catch (const std::exception& error) {
                                    Engine::Log::Error("Texture " + texID + " not placed on " + material.name + ": " + error.what());
                                }
                            });
}

void ChangeConfiguration::ApplyTextureToHierarchyMaterials(Engine::SceneObject* go, const std::string& texSlot,
                                                           std::shared_ptr<Engine::Texture2D> tex, const std::string& searchPattern,
                                                           const std::string& exclusionPattern, Quorvel::Enums::BlendMode blendMode) {
    Engine::Log::Info("Applying " + std::string(tex ? tex->name : "null") + " to " + NameOrNull(go) + ", except for materials named " +
                      exclusionPattern);
    ForEachSelectedMaterial(go, searchPattern, exclusionPattern, SearchPatterns::Single,
                            [&](Engine::MeshRendererComponent& renderer, Engine::Material& material) {
                                material.SetTexture(texSlot, tex);
                                const Engine::Vector3 scale = renderer.GetObject()->GetLocalScale();
                                material.SetTextureScale(texSlot, Engine::Vector2(scale.x, scale.y));
                                SetupBlendMode(material, blendMode);
                            });
}

void ChangeConfiguration::SetupBlendMode(Engine::Material& material, Quorvel::Enums::BlendMode blendMode) {
    using Quorvel::Enums::BlendMode;
    if (blendMode != BlendMode::Transparent && blendMode != BlendMode::Cutout) return;
    const bool transparent = blendMode == BlendMode::Transparent;
    material.SetOverrideTag("RenderType", transparent ? "Transparent" : "TransparentCutout");
    material.EnableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.renderQueue = transparent ? 3000 : 2450;
}

}  // namespace Configuration
