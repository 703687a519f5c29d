#include "materials/MaterialTools.h"

#include <exception>

#include "materials/MaterialSelection.h"
#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

namespace Quorvel::Tools {

void MaterialTools::ApplyColorToHierarchy(Engine::SceneObject* go, const std::string& colorID, const Engine::Color& col,
                                          const std::string& searchPattern, const std::string& exlusionPattern) {
    ColorSelectedMaterials(go, colorID, col, searchPattern, exlusionPattern, SearchPatterns::Single);
}

void MaterialTools::ApplyParametersToHierarchy(Engine::SceneObject* go, const std::string& texID, const std::string& searchPattern,
                                               const std::string& exlusionPattern, const Engine::Rect& patternRect) {
    Engine::Log::Info("Applying " + texID + " to " + NameOrNull(go) + ", except for materials named " + exlusionPattern);
    ForEachSelectedMaterial(go, searchPattern, exlusionPattern, SearchPatterns::Single,
                            [&](Engine::MeshRendererComponent& renderer, Engine::Material& material) {
                                Engine::Log::Info("Applying " + texID + " to " + material.name);
                                try {
                                    TextureManager::ApplyTextureParameters(texID, material, renderer.GetObject(), patternRect);
                                } catch (const std::exception& error) {
                                    Engine::Log::Error("Texture " + texID + " not placed on " + material.name + ": " + error.what());
                                }
                            });
}

void MaterialTools::LockMaterials(Engine::SceneObject* go, const std::string& searchPattern, const std::string& exlusionPattern) {
    std::string text = "Locking all materials from " + NameOrNull(go) + ", except for materials named " + exlusionPattern + ":";
    ForEachSelectedMaterial(go, searchPattern, exlusionPattern, SearchPatterns::Single,
                            [&](Engine::MeshRendererComponent&, Engine::Material& material) {
                                material.name = "£" + material.name;
                                text += "\nLocking " + material.name;
                            });
    Engine::Log::Info(text);
}

}  // namespace Quorvel::Tools
