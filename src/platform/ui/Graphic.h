#pragma once
// Base of the visible interface elements (images, texts). A graphic covers its object's
// rectangle; with raycastTarget it takes pointer rays there, unless a RectMask above it clips the
// point away. Its drawn colour is `color` times the tint a selectable gives it, with the alpha
// also times the fade alpha (a toggle's check mark fades in and out this way).
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& GetTint() const { return tint_; }
    void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }
    float GetFadeAlpha() const { return fadeAlpha_; }
    Color GetDrawColor() const;

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above the object.
    Canvas* GetCanvas() const;
    // Whether a ray at the screen point hits this graphic (active, enabled, raycastTarget, inside
    // the rectangle and every clipping mask above it).
    virtual bool IsRaycastHit(const Vector2& screenPoint) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color tint_ = Color::White();
    float fadeAlpha_ = 1.0f;
};

}  // namespace Engine
