#pragma once
// A picture stretched over the object's rectangle, or fitted inside it keeping the sprite's
// proportions (preserveAspect). Without a sprite it is a plain coloured rectangle. A sliced image
// keeps the sprite's border bands at their size and stretches the rest (see ImageGeometry.h), for
// frames and buttons that must keep their corners at any size.
#include <memory>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageGeometry.h"

namespace Engine {

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1 };

class Image : public ComponentOf<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    // Simple images only.
    bool preserveAspect = false;
    // Sliced images only: false leaves the centre empty (a frame).
    bool fillCenter = true;

    // Sizes the rectangle to the sprite's pixel size (one pixel per interface unit).
    void SetNativeSize();
    // The part of the rectangle (own space) the picture covers.
    Rect GetDrawRect() const;
    // What the painter draws: quads in the rectangle's own space with their texture coordinates
    // (the whole of 0..1 for a plain colour). Empty for an empty rectangle.
    std::vector<ImageQuad> GetQuads() const;
};

}  // namespace Engine
