#include "platform/ui/ImageGeometry.h"

#include <cmath>

#include "platform/render/Sprite.h"

namespace Engine {

namespace {

// The four cut positions along one axis of the rectangle and of the texture.
struct Cuts {
    float position[4];
    float texture[4];
};

Cuts CutAxis(float start, float length, float uvStart, float uvLength, float spriteLength, float low, float high) {
    // The sprite's border is normally kept valid by the sprite, but the field is open: clamp here
    // too rather than draw outside the picture.
    spriteLength = ValidBandWidth(spriteLength);
    low = ValidBandWidth(low);
    high = ValidBandWidth(high);
    FitBands(low, high, spriteLength);
    const float direction = length < 0.0f ? -1.0f : 1.0f;
    const float extent = std::fabs(length);
    Cuts cuts{};
    cuts.position[0] = start;
    cuts.position[3] = start + length;
    if (low + high >= extent) {
        // Too small for both bands: they share the length in their own proportion and meet.
        const float shrunkLow = low + high > 0.0f ? extent * low / (low + high) : 0.0f;
        cuts.position[1] = cuts.position[2] = start + direction * shrunkLow;
    } else {
        cuts.position[1] = start + direction * low;
        cuts.position[2] = start + length - direction * high;
    }
    const float lowShare = spriteLength > 0.0f ? low / spriteLength : 0.0f;
    const float highShare = spriteLength > 0.0f ? high / spriteLength : 0.0f;
    cuts.texture[0] = uvStart;
    cuts.texture[1] = uvStart + uvLength * lowShare;
    cuts.texture[2] = uvStart + uvLength * (1.0f - highShare);
    cuts.texture[3] = uvStart + uvLength;
    return cuts;
}

}  // namespace

std::vector<ImageQuad> SliceImageQuads(const Rect& area, const Rect& uv, const Vector2& spriteSize, const Vector4& border,
                                       bool fillCenter) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height))
        return {};
    const Cuts columns = CutAxis(area.x, area.width, uv.x, uv.width, spriteSize.x, border.x, border.z);
    const Cuts rows = CutAxis(area.y, area.height, uv.y, uv.height, spriteSize.y, border.y, border.w);
    std::vector<ImageQuad> quads;
    quads.reserve(9);
    // Bottom row first, each row from left to right.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            const Rect position = Rect::MinMaxRect(columns.position[column], rows.position[row], columns.position[column + 1],
                                                   rows.position[row + 1]);
            if (position.width == 0.0f || position.height == 0.0f) continue;
            const Rect texture = Rect::MinMaxRect(columns.texture[column], rows.texture[row], columns.texture[column + 1],
                                                  rows.texture[row + 1]);
            quads.push_back({position, texture});
        }
    }
    return quads;
}

}  // namespace Engine
