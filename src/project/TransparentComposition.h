#pragma once
// A picture with a transparent background from two renders of the same view, one cleared to black
// and one to white: where the background shows, the white render is white and the black one black,
// so alpha = black.r - white.r + 1, and the colour is the black render's divided by alpha. A mask
// (its alpha: 0 cuts, 1 keeps) and an overlay picture (blended over by its alpha) may follow.
#include "platform/resources/Picture.h"

namespace Configurator {

// Pictures of one size; an empty picture when the sizes differ.
Engine::Picture ComposeTransparent(const Engine::Picture& onBlack, const Engine::Picture& onWhite);
// Applies a mask and/or an overlay of the picture's size (either may be null or of another size,
// which counts as none).
void ApplyMaskAndOverlay(Engine::Picture& picture, const Engine::Picture* mask, const Engine::Picture* overlay);

}  // namespace Configurator
