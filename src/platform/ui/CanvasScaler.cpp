#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::GetScaleFactor(const Vector2& screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blend in log space, so that halving one side and doubling the other cancel out.
            const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            const float blended = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
            return std::exp2(blended);
        }
    }
}

}  // namespace Engine
