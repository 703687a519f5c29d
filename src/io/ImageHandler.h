#pragma once
// Shows any picture handed to it on its own interface image and passes it on.
#include <memory>

#include "platform/core/Component.h"
#include "params/StandardEvents.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

class ImageHandler : public Engine::ComponentOf<ImageHandler> {
public:
    using SpriteEvent = Quorvel::StandardEvents::SpriteEvent;

    // The image on the same object, taken at start.
    Engine::Ref<Engine::Image> imageComponent;
    SpriteEvent onNewSprite;

    // Without a picture: the warning "Sprite is null". Otherwise raises onNewSprite and shows the
    // picture, keeping its aspect unless its name has "[stretch]" or its image is 1 pixel wide.
    void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite);

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};
