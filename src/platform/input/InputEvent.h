#pragma once
// One raw input happening, as a window back end or a script hands it to the input state.
// Positions are screen pixels with the origin at the bottom-left corner (y up).
#include <cstdint>
#include <string>

#include "platform/core/Key.h"
#include "platform/math/Vector2.h"

namespace Engine {

enum class InputEventType : std::int32_t {
    PointerDown = 0,   // primary mouse button pressed at position
    PointerUp = 1,     // primary mouse button released at position
    PointerMove = 2,   // mouse moved to position
    Scroll = 3,        // wheel turned by delta (y > 0: away from the user)
    TouchBegan = 4,    // finger touchId down at position
    TouchMoved = 5,    // finger touchId moved to position
    TouchEnded = 6,    // finger touchId lifted at position
    TouchCanceled = 7, // finger touchId taken away by the system
    KeyDown = 8,
    KeyUp = 9,
    Text = 10,         // typed text (UTF-8)
    Screen = 11,       // screen size (position = width, height) and dpi
    FileDropped = 12,  // a file dropped at position, its path in text
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    Vector2 delta;
    int touchId = 0;
    Key key = Key::None;
    std::string text;
    float dpi = 0.0f;

    static InputEvent PointerDown(Vector2 at) { return Make(InputEventType::PointerDown, at); }
    static InputEvent PointerUp(Vector2 at) { return Make(InputEventType::PointerUp, at); }
    static InputEvent PointerMove(Vector2 to) { return Make(InputEventType::PointerMove, to); }
    static InputEvent Scroll(Vector2 by) {
        InputEvent e;
        e.type = InputEventType::Scroll;
        e.delta = by;
        return e;
    }
    static InputEvent Touch(InputEventType type, int id, Vector2 at) {
        InputEvent e = Make(type, at);
        e.touchId = id;
        return e;
    }
    static InputEvent KeyChange(Key code, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.key = code;
        return e;
    }
    static InputEvent FileDropped(std::string path, Vector2 at) {
        InputEvent e = Make(InputEventType::FileDropped, at);
        e.text = std::move(path);
        return e;
    }
    static InputEvent TypedText(std::string typed) {
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = std::move(typed);
        return e;
    }
    static InputEvent ScreenSize(float width, float height, float screenDpi) {
        InputEvent e = Make(InputEventType::Screen, {width, height});
        e.dpi = screenDpi;
        return e;
    }

private:
    static InputEvent Make(InputEventType type, Vector2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        return e;
    }
};

}  // namespace Engine
