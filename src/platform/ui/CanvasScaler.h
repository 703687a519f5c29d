#pragma once
// The scale of a root canvas: a constant factor, or a factor that makes a reference resolution
// fit the screen (by width, by height or a blend of both, or so that it covers / fits inside).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine {

enum class ScaleMode : std::int32_t {
    ConstantPixelSize = 0,
    ScaleWithScreenSize = 1,
};

enum class ScreenMatchMode : std::int32_t {
    MatchWidthOrHeight = 0,  // blend of width and height by matchWidthOrHeight (0 width, 1 height)
    Expand = 1,              // the whole reference resolution stays visible
    Shrink = 2,              // the reference resolution covers the screen
};

class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    float GetScaleFactor(const Vector2& screenSize) const;
};

}  // namespace Engine
