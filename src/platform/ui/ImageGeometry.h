#pragma once
// The quads an interface image is drawn with, in the rectangle's own space. A simple image is one
// quad. A sliced image is cut by its sprite's border into nine: the corners keep their size (one
// sprite pixel per interface unit, so the canvas scale applies to them like to everything else),
// the edge bands stretch along their edge and the centre stretches both ways. A rectangle
// narrower or lower than its two opposite bands shrinks them in proportion, so that they meet and
// never overlap.
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

namespace Engine {

struct ImageQuad {
    Rect position;  // own space of the image's rectangle
    Rect uv;        // texture coordinates (v up)
};

// `uv` is the sprite's rectangle in texture coordinates, `spriteSize` its size in pixels and
// `border` its left, bottom, right and top bands in pixels. Bands of zero width give no quads, so a
// sprite without a border gives the one quad of a simple image; without `fillCenter` the centre
// is left out. Mirrored rectangles (negative sizes) are cut the same way, mirrored.
std::vector<ImageQuad> SliceImageQuads(const Rect& area, const Rect& uv, const Vector2& spriteSize, const Vector4& border,
                                       bool fillCenter);

}  // namespace Engine
