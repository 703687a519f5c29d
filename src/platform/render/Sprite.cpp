#include "platform/render/Sprite.h"

#include <cmath>

#include "platform/core/Log.h"

namespace Engine {

float ValidBandWidth(float width) { return std::isfinite(width) && width > 0.0f ? width : 0.0f; }

bool FitBands(float& low, float& high, float length) {
    const float total = low + high;
    if (total <= length) return false;
    const float factor = length > 0.0f ? length / total : 0.0f;
    low *= factor;
    high *= factor;
    return true;
}

namespace {

std::string Describe(const Vector4& v) {
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ", " + std::to_string(v.w);
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& area, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->name = texture->name;
    sprite->rect = area;
    if ((area.width == 0 || area.height == 0) && texture)
        sprite->rect = Rect(0, 0, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->SetBorder(border);
    return sprite;
}

void Sprite::SetBorder(const Vector4& value) {
    Vector4 clean(ValidBandWidth(value.x), ValidBandWidth(value.y), ValidBandWidth(value.z), ValidBandWidth(value.w));
    if (clean.x != value.x || clean.y != value.y || clean.z != value.z || clean.w != value.w)
        Log::Warning("Sprite \"" + name + "\": border (" + Describe(value) + ") has negative or invalid widths, set to zero");
    const bool narrowedX = FitBands(clean.x, clean.z, std::fabs(rect.width));
    const bool narrowedY = FitBands(clean.y, clean.w, std::fabs(rect.height));
    if (narrowedX || narrowedY)
        Log::Warning("Sprite \"" + name + "\": border (" + Describe(value) + ") is wider than the sprite's " +
                     std::to_string(rect.width) + " x " + std::to_string(rect.height) + " pixels, narrowed to (" +
                     Describe(clean) + ")");
    border = clean;
}

Rect Sprite::GetUVRect() const {
    if (!texture || texture->GetWidth() == 0 || texture->GetHeight() == 0) return Rect();
    const float w = static_cast<float>(texture->GetWidth()), h = static_cast<float>(texture->GetHeight());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

Vector2 Sprite::GetSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

}  // namespace Engine
