#pragma once
// The material operations that selections use on a whole product: colours and catalogue
// textures with search patterns that may join alternatives with "|", a texture set directly, and
// the blend-mode set-up they share. They belong to the selection handling (ChangeConfiguration);
// they live here, beside the material tools they share the selection with.
#include <memory>
#include <string>

#include "materials/BlendMode.h"
#include "platform/core/Color.h"
#include "platform/math/Rect.h"

namespace Engine {
class Material;
class SceneObject;
class Texture2D;
}  // namespace Engine

namespace Configuration {

class ChangeConfiguration {
public:
    static void ApplyColorToHierarchyMaterials(Engine::SceneObject* go, const std::string& colorID, const Engine::Color& col,
                                               const std::string& searchPattern, const std::string& exlusionPattern);
    // A row that fails is logged with its reference and the material; the others go on.
    static void ApplyParametersToHierarchyMaterials(Engine::SceneObject* go, const std::string& texID, const std::string& searchPattern,
                                                    const std::string& exlusionPattern, const Engine::Rect& patternRect = Engine::Rect());
    static void ApplyTextureToHierarchyMaterials(Engine::SceneObject* go, const std::string& texSlot, std::shared_ptr<Engine::Texture2D> tex,
                                                 const std::string& searchPattern, const std::string& exclusionPattern,
                                                 Quorvel::Enums::BlendMode blendMode = Quorvel::Enums::BlendMode::UnChanged);
    // Transparent and Cutout also turn "_ALPHABLEND_ON" on (TextureManager's does not).
    static void SetupBlendMode(Engine::Material& material, Quorvel::Enums::BlendMode blendMode);
};

}  // namespace Configuration
