#pragma once
// Fills a gallery with one copy of a template item per picture of the gallery record, three
// items to a row.
#include <memory>

#include "io/AppGallery.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GalleryManager : public Engine::ComponentOf<GalleryManager> {
public:
    static constexpr int itemsPerRow = 3;
    static constexpr float rowHeight = 410.0f;

    std::shared_ptr<const AppGallery> appGallery;
    // The template item; it holds a LoadSpriteOnFirstUse.
    Engine::Ref<Engine::SceneObject> refItem;

    // ceil(count / 3) rows of rowHeight.
    static float GalleryHeight(int itemCount);

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};
