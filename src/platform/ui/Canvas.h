#pragma once
// A screen-space surface for interface objects. The root canvas (no canvas above it) covers the
// screen; its CanvasScaler, when present, gives the scale from interface units to pixels. Inside
// a canvas, later siblings are drawn over earlier ones (and children over their parent); a nested
// canvas with overrideSorting is ordered among canvases by its sortingOrder instead.
#include "platform/core/Component.h"

namespace Engine {

class RectTransform;

class Canvas : public ComponentOf<Canvas> {
public:
    int sortingOrder = 0;
    // Nested canvases only: order by sortingOrder rather than by place in the parent canvas.
    bool overrideSorting = false;

    bool IsRootCanvas() const;
    // The outermost canvas this one lies in (itself for a root canvas).
    const Canvas* GetRootCanvas() const;
    // Interface units -> pixels: the scaler's factor of the root canvas, 1 without a scaler.
    float GetScaleFactor() const;
    // The order that sorts this canvas's elements: its own for a root or overriding canvas,
    // otherwise the one of the canvas it lies in.
    int GetEffectiveSortingOrder() const;
    RectTransform* GetRectTransform() const;

    // Runs every layout group under the active root canvases, parents before children, so that
    // rectangles read afterwards are current.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
};

}  // namespace Engine
