#pragma once
// A rectangular part of a texture shown by the interface: the rectangle in pixels (origin at the
// texture's bottom-left), a pivot relative to the rectangle (0..1, (0.5, 0.5) is the centre), the
// pixels per world unit, and a border for sliced images: the widths of the left, bottom, right
// and top bands (x, y, z, w) in sprite pixels that keep their size when the image is stretched.
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Texture2D.h"

namespace Engine {

// Border bands of sliced pictures. A width that is negative or not a finite number counts as 0.
float ValidBandWidth(float width);
// Narrows two opposite bands in proportion so that together they fit `length`; true when they
// had to be narrowed.
bool FitBands(float& low, float& high, float length);

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Left, bottom, right, top in pixels; all zero for a sprite that is only ever stretched whole.
    // Set it through SetBorder, which keeps it valid for the rectangle.
    Vector4 border;

    // A sprite over `area` of the texture (the whole texture when area is empty).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& area = Rect(),
                                          const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f,
                                          const Vector4& border = Vector4());

    // Negative or non-finite widths become zero, and opposite bands wider together than the
    // rectangle are narrowed in proportion to fit it; either correction logs a warning.
    void SetBorder(const Vector4& value);
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // The rectangle in texture coordinates (0..1); all zero without a texture.
    Rect GetUVRect() const;
    // The pivot in pixels from the rectangle's bottom-left corner.
    Vector2 GetPivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
    // Size in world units.
    Vector2 GetSize() const;
};

}  // namespace Engine
