#include "platform/render/Sprite.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& area, const Vector2& pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->name = texture->name;
    sprite->rect = area;
    if ((area.width == 0 || area.height == 0) && texture)
        sprite->rect = Rect(0, 0, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

Rect Sprite::GetUVRect() const {
    if (!texture || texture->GetWidth() == 0 || texture->GetHeight() == 0) return Rect();
    const float w = static_cast<float>(texture->GetWidth()), h = static_cast<float>(texture->GetHeight());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

Vector2 Sprite::GetSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

}  // namespace Engine
