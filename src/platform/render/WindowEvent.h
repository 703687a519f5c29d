#pragma once
// What a window reports: pointer, wheel, touch, keys, text, size changes and the request to quit.
// Positions are in drawable pixels with the origin at the bottom-left corner and y pointing up,
// the same coordinates as camera screen points.
#include <cstdint>
#include <string>

#include "platform/core/Vector2.h"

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
};

enum class MouseButton { None = 0, Left = 1, Middle = 2, Right = 3 };

// Printable keys carry their (lower case) character code; the others these values.
enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Up = 256,
    Down = 257,
    Left = 258,
    Right = 259,
    Insert = 260,
    Home = 261,
    End = 262,
    PageUp = 263,
    PageDown = 264,
    F1 = 270,  // F1 .. F12 follow one after the other
    F12 = 281,
    Shift = 300,
    Control = 301,
    Alt = 302,
    Super = 303,
    KeypadEnter = 310,
};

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
    int key = 0;  // a KeyCode value or a character code
    int modifiers = ModifierNone;
    bool repeat = false;
    // Resized: the new drawable size in pixels.
    int width = 0;
    int height = 0;
    // TextInput: UTF-8 text typed.
    std::string text;
};

}  // namespace Engine
