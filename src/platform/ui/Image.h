#pragma once
// A picture stretched over the object's rectangle, or fitted inside it keeping the sprite's
// proportions (preserveAspect). Without a sprite it is a plain coloured rectangle.
#include <memory>

#include "platform/core/Rect.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class Sprite;

class Image : public ComponentOf<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixel size (one pixel per interface unit).
    void SetNativeSize();
    // The part of the rectangle (own space) the picture covers.
    Rect GetDrawRect() const;
};

}  // namespace Engine
