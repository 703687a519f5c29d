#include "product/CustomColour.h"

#include <set>

#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "product/ContentManager.h"

namespace Configuration {

void SetColourPicture(Engine::Material& material, const std::string& slot, const std::shared_ptr<Engine::Texture2D>& texture) {
    material.SetTexture(slot, texture);
    material.SetTextureScale(slot, Engine::Vector2(0.0f, 0.0f));
    material.SetTextureOffset(slot, Engine::Vector2(0.5f, 0.5f));
    material.SetColor(Engine::Color::White());
}

int PaintCustomizableMaterials(Engine::SceneObject* product, const std::shared_ptr<Engine::Texture2D>& texture,
                               const std::string& keyword) {
    if (!product || !texture) {
        Engine::Log::Warning(std::string("SetSpriteAsTexture ") + keyword + ": " + (product ? "the button has no picture" : "no product is shown"));
        return 0;
    }
    const auto materials = ContentManager::ActiveProduct::GetHierarchyMaterials(product, "APPLYCUSTOMCOLOR");
    if (materials.empty()) return 0;
    const std::string slot = TextureManager::ChannelOf(keyword);
    int painted = 0;
    std::set<const Engine::Material*> done;
    for (const auto& material : materials) {
        // A material drawn by several parts is listed once per part.
        if (!done.insert(material.get()).second) continue;
        // A locked material ("£" before its name) keeps what was chosen for it; the zone patterns
        // only look for a piece of the name and would reach it.
        if (material->name.rfind("£", 0) == 0) continue;
        SetColourPicture(*material, slot, texture);
        Engine::Log::Info(material->name + " : " + texture->name + "(" + keyword + ")");
        ++painted;
    }
    return painted;
}

}  // namespace Configuration
