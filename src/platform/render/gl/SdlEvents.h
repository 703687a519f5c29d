#pragma once
// Conversion of window system events into WindowEvent. Included only by the render folder's
// implementation files (and its tests).
#include <SDL2/SDL.h>

#include "platform/render/WindowEvent.h"

namespace Engine {

// Sizes of the window in its own units and of its drawable in pixels; positions are scaled from
// the first to the second and flipped to a bottom-left origin.
struct WindowMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// False for events that have no WindowEvent form.
bool TranslateSdlEvent(const SDL_Event& event, const WindowMetrics& metrics, WindowEvent& out);

int TranslateSdlKey(SDL_Keycode key);

}  // namespace Engine
