#include "io/GalleryManager.h"

#include "io/LoadSpriteOnFirstUse.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"

float GalleryManager::GalleryHeight(int itemCount) {
    const int rows = itemCount <= 0 ? 0 : (itemCount + itemsPerRow - 1) / itemsPerRow;
    return static_cast<float>(rows) * rowHeight;
}

void GalleryManager::RemapReferences(const Engine::CloneMap& map) { map.Remap(refItem); }

void GalleryManager::Start() {
    appGallery = AppGallery::Load();
    if (!appGallery) {
        Engine::Log::Warning("Gallery record " + std::string(AppGallery::resourceName) + " not found");
        return;
    }
    Engine::SceneObject* item = refItem.Get();
    if (!item) {
        Engine::Log::Warning("GalleryManager on " + GetObject()->name + " has no template item");
        return;
    }
    for (const std::string& path : appGallery->galleryItems) {
        Engine::SceneObject* copy = Engine::Instantiate(item, item->GetParent());
        copy->name = path;
        if (auto* loader = copy->GetComponent<LoadSpriteOnFirstUse>()) loader->spriteRscPath = path;
        copy->SetActive(true);
    }
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        const float height = GalleryHeight(static_cast<int>(appGallery->galleryItems.size()));
        rect->SetSize(Engine::Vector2(rect->GetSize().x, height));
        rect->anchoredPosition = Engine::Vector2(0.0f, -height / 2.0f);
    }
}
