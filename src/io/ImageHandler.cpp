#include "io/ImageHandler.h"

#include "io/PictureNames.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void ImageHandler::Start() { imageComponent = GetComponent<Engine::Image>(); }

void ImageHandler::RemapReferences(const Engine::CloneMap& map) { map.Remap(imageComponent); }

void ImageHandler::SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!sprite) {
        Engine::Log::Warning("Sprite is null");
        return;
    }
    onNewSprite.Invoke(sprite);
    Engine::Image* image = imageComponent.Get();
    if (!image) image = GetComponent<Engine::Image>();
    if (!image) return;
    image->sprite = sprite;
    const bool onePixelWide = sprite->texture && sprite->texture->GetWidth() == 1;
    image->preserveAspect = !(PictureNames::IsStretched(sprite->name) || onePixelWide);
}
