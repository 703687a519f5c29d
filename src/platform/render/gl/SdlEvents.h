#pragma once
// Conversion of window system events into WindowEvent. Included only by the render folder's
// implementation files (and its tests).
#include <SDL2/SDL.h>

#include "platform/input/InputEvent.h"
#include "platform/input/WindowEvent.h"

namespace Engine {

// Sizes of the window in its own units and of its drawable in pixels; positions are scaled from
// the first to the second and flipped to a bottom-left origin.
struct WindowMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// A mouse position (whole window units, top-left origin) in drawable pixels from the bottom-left:
// the corner of the pixel it is over nearest the origin, so the window's top row lands at
// drawableHeight - scale.
Vector2 MouseToScreen(const WindowMetrics& metrics, int x, int y);
// A finger position (normalised to the window, top-left origin) in the same pixels: the window
// unit it falls in is taken first, as the window system does when it makes mouse events from
// touches, so a finger and the mouse over the same place report the same position. Positions
// outside 0..1, from fingers dragged off the window, stay on its edge rows and columns.
Vector2 FingerToScreen(const WindowMetrics& metrics, float x, float y);

// False for events that have no WindowEvent form.
bool TranslateSdlEvent(const SDL_Event& event, const WindowMetrics& metrics, WindowEvent& out);

int TranslateSdlKey(SDL_Keycode key);

// The window system event that makes the given input once translated back (pointer, wheel,
// finger, key and text events; screen sizes have none): scripts play their input through the real
// window path with these. Positions are drawable pixels from the bottom-left.
bool InputEventToSdl(const InputEvent& event, const WindowMetrics& metrics, Uint32 windowId, SDL_Event& out);

}  // namespace Engine
