#include "product/CustomColour.h"

#include <set>

#include "catalogue/GlobalDatabase.h"
#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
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

std::string PaintValue(const std::string& keyword, const std::string& picturePath) { return keyword + "|" + picturePath; }

PaintChoice ParsePaintValue(const std::string& value) {
    const std::size_t bar = value.find('|');
    if (bar == std::string::npos) return {value, {}};
    return {value.substr(0, bar), value.substr(bar + 1)};
}

std::shared_ptr<Engine::Texture2D> PaintPicture(const PaintChoice& choice) {
    // The path comes from a project file: only a plain path inside the built-in resources.
    const std::string& path = choice.picturePath;
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos || path.find('\\') != std::string::npos)
        return nullptr;
    const auto sprite = ::Database::GetSprite(path);
    return sprite ? sprite->texture : nullptr;
}

}  // namespace Configuration
