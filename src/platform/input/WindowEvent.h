#pragma once
// What a window reports: pointer, wheel, touch, keys, text, size changes and the request to quit.
// Positions are in drawable pixels with the origin at the bottom-left corner and y pointing up,
// the same coordinates as camera screen points.
#include <cstdint>
#include <string>

#include "platform/core/Key.h"
#include "platform/math/Vector2.h"

namespace Engine {

enum class WindowEventType {
    Quit = 0,
    Resized = 1,
    MouseButtonDown = 2,
    MouseButtonUp = 3,
    MouseMoved = 4,
    MouseWheel = 5,
    FingerDown = 6,
    FingerUp = 7,
    FingerMoved = 8,
    KeyDown = 9,
    KeyUp = 10,
    TextInput = 11,
    FocusGained = 12,
    FocusLost = 13,
    FileDropped = 14,  // a file dropped on the window: its path in `text`, the mouse in `position`
};

enum class MouseButton { None = 0, Left = 1, Middle = 2, Right = 3 };

enum KeyModifier : int { ModifierNone = 0, ModifierShift = 1, ModifierControl = 2, ModifierAlt = 4, ModifierSuper = 8 };

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    // Mouse and finger position in pixels (bottom-left origin, y up).
    Vector2 position;
    // Mouse and finger movement in pixels (y up); wheel steps (y > 0 away from the user, x > 0 right).
    Vector2 delta;
    MouseButton button = MouseButton::None;
    std::int64_t fingerId = 0;
    float pressure = 0.0f;
    int key = 0;  // an Engine::Key value (printable keys: their character code)
    int modifiers = ModifierNone;
    bool repeat = false;
    // Resized: the new drawable size in pixels.
    int width = 0;
    int height = 0;
    // TextInput: UTF-8 text typed. FileDropped: the file's path.
    std::string text;
};

}  // namespace Engine
