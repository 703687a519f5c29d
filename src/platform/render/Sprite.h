#pragma once
// A rectangular part of a texture shown by the interface: the rectangle in pixels (origin at the
// texture's bottom-left), a pivot relative to the rectangle (0..1, (0.5, 0.5) is the centre) and
// the pixels per world unit.
#include <memory>
#include <string>

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"

namespace Engine {

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // A sprite over `area` of the texture (the whole texture when area is empty).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& area = Rect(),
                                          const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f);

    // The rectangle in texture coordinates (0..1); all zero without a texture.
    Rect GetUVRect() const;
    // The pivot in pixels from the rectangle's bottom-left corner.
    Vector2 GetPivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
    // Size in world units.
    Vector2 GetSize() const;
};

}  // namespace Engine
