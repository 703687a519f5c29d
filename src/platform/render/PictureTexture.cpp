#include "platform/render/PictureTexture.h"

#include <utility>

namespace Engine {

std::shared_ptr<Texture2D> TextureFromPicture(const Picture& picture, std::string name) {
    if (!picture.IsValid()) return nullptr;
    auto texture = std::make_shared<Texture2D>(picture.width, picture.height, std::move(name));
    if (!texture->SetPixelDataTopDown(picture.width, picture.height, picture.pixels)) return nullptr;
    return texture;
}

std::shared_ptr<Sprite> SpriteFromPicture(const Picture& picture, std::string textureName, std::string spriteName) {
    std::shared_ptr<Texture2D> texture = TextureFromPicture(picture, std::move(textureName));
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sprite = Sprite::Create(std::move(texture));
    sprite->name = std::move(spriteName);
    return sprite;
}

}  // namespace Engine
