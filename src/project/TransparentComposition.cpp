/*
 * Works out colour and alpha for each pixel from a render on black and one on white, and can then
 * cut the result with a mask and blend an overlay into it. Pixels are four values with alpha last,
 * hence the steps of 4; the arithmetic runs from 0 to 1 and returns to bytes through ToByte.
 */
#include "project/TransparentComposition.h"

#include <algorithm>
#include <cmath>

namespace Configurator {

namespace {
// Clamped before the cast, so a quotient above 1 ends at 255 instead of wrapping round.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
bool SameSize(const Engine::Picture* a, const Engine::Picture& b) { return a && a->IsValid() && a->width == b.width && a->height == b.height; }
}  // namespace

Engine::Picture ComposeTransparent(const Engine::Picture& onBlack, const Engine::Picture& onWhite) {
    if (!onBlack.IsValid() || onBlack.width != onWhite.width || onBlack.height != onWhite.height || !onWhite.IsValid()) return {};
    Engine::Picture out(onBlack.width, onBlack.height);
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        // With 102 on black and 204 on white, alpha is -102 / 255 + 1 = 0.6, stored as 153, and
        // the colour is 0.4 / 0.6, stored as 170.
        const float alpha = std::clamp((onBlack.pixels[i] - onWhite.pixels[i]) / 255.0f + 1.0f, 0.0f, 1.0f);
        // Leaving here also keeps the next line from dividing by zero.
        if (alpha <= 0.0f) continue;  // fully transparent black
        for (int c = 0; c < 3; ++c) out.pixels[i + c] = ToByte(onBlack.pixels[i + c] / 255.0f / alpha);
        out.pixels[i + 3] = ToByte(alpha);
    }
    return out;
}

void ApplyMaskAndOverlay(Engine::Picture& picture, const Engine::Picture* mask, const Engine::Picture* overlay) {
    const bool hasMask = SameSize(mask, picture);
    const bool hasOverlay = SameSize(overlay, picture);
    if (!hasMask && !hasOverlay) return;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        const float m = hasMask ? mask->pixels[i + 3] / 255.0f : 1.0f;
        if (m <= 0.0f) {
            std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(i), 4, std::uint8_t{0});
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            const float colour = picture.pixels[i + c] / 255.0f;
            if (hasOverlay) {
                const float o = overlay->pixels[i + 3] / 255.0f;
                // Colour 100 under an overlay of 200 with alpha 51 (o = 0.2) gives 80 + 40 = 120.
                picture.pixels[i + c] = ToByte(colour * (1.0f - o) + overlay->pixels[i + c] / 255.0f * o);
            } else {
                picture.pixels[i + c] = ToByte(colour / m);
            }
        }
        picture.pixels[i + 3] = ToByte(m * picture.pixels[i + 3] / 255.0f);
    }
}

}  // namespace Configurator
