#pragma once
// The one way from a decoded picture (rows top-down, resources' Picture) to what the renderer and
// the interface draw: a texture (rows bottom-up) and a sprite over all of it.
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Picture.h"

namespace Engine {

// A texture of the picture's size and pixels, named `name`; none for a picture whose pixels do
// not match its size (or that has none).
std::shared_ptr<Texture2D> TextureFromPicture(const Picture& picture, std::string name = std::string());

// A sprite over the whole of such a texture, pivot at the centre, 100 pixels per unit; none when
// the picture gives no texture.
std::shared_ptr<Sprite> SpriteFromPicture(const Picture& picture, std::string textureName, std::string spriteName);

}  // namespace Engine
