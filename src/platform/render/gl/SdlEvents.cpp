#include "platform/render/gl/SdlEvents.h"

#include <cmath>

#include "platform/core/Log.h"

namespace Engine {

namespace {

int Modifiers(Uint16 mod) {
    int result = ModifierNone;
    if (mod & KMOD_SHIFT) result |= ModifierShift;
    if (mod & KMOD_CTRL) result |= ModifierControl;
    if (mod & KMOD_ALT) result |= ModifierAlt;
    if (mod & KMOD_GUI) result |= ModifierSuper;
    return result;
}

MouseButton Button(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        default: return MouseButton::None;
    }
}

float ScaleX(const WindowMetrics& m) { return m.windowWidth > 0 ? static_cast<float>(m.drawableWidth) / m.windowWidth : 1.0f; }
float ScaleY(const WindowMetrics& m) { return m.windowHeight > 0 ? static_cast<float>(m.drawableHeight) / m.windowHeight : 1.0f; }

// The whole window unit a normalised coordinate falls in, kept inside the window.
int WindowUnit(float normalised, int size) {
    if (size <= 1) return 0;
    if (std::isnan(normalised)) {
        Log::Warning("Finger position is not a number; taken as the window's first row or column");
        return 0;
    }
    // A normalised position is a quotient rounded to a float: the start of a unit can come back a
    // hair below it, so a small fraction of a unit is added before the unit is taken.
    constexpr float kSlack = 1.0f / 1024.0f;
    const float unit = std::floor(normalised * static_cast<float>(size) + kSlack);
    if (unit < 0.0f) return 0;
    if (unit > static_cast<float>(size - 1)) return size - 1;
    return static_cast<int>(unit);
}

}  // namespace

Vector2 MouseToScreen(const WindowMetrics& m, int x, int y) {
    const float sx = ScaleX(m), sy = ScaleY(m);
    return {x * sx, m.drawableHeight - (y + 1) * sy};
}

Vector2 FingerToScreen(const WindowMetrics& m, float x, float y) {
    return MouseToScreen(m, WindowUnit(x, m.windowWidth), WindowUnit(y, m.windowHeight));
}

int TranslateSdlKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: return static_cast<int>(Key::Backspace);
        case SDLK_TAB: return static_cast<int>(Key::Tab);
        case SDLK_RETURN: return static_cast<int>(Key::Return);
        case SDLK_ESCAPE: return static_cast<int>(Key::Escape);
        case SDLK_DELETE: return static_cast<int>(Key::Delete);
        case SDLK_UP: return static_cast<int>(Key::Up);
        case SDLK_DOWN: return static_cast<int>(Key::Down);
        case SDLK_LEFT: return static_cast<int>(Key::Left);
        case SDLK_RIGHT: return static_cast<int>(Key::Right);
        case SDLK_INSERT: return static_cast<int>(Key::Insert);
        case SDLK_HOME: return static_cast<int>(Key::Home);
        case SDLK_END: return static_cast<int>(Key::End);
        case SDLK_PAGEUP: return static_cast<int>(Key::PageUp);
        case SDLK_PAGEDOWN: return static_cast<int>(Key::PageDown);
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return static_cast<int>(Key::Shift);
        case SDLK_LCTRL:
        case SDLK_RCTRL: return static_cast<int>(Key::Control);
        case SDLK_LALT:
        case SDLK_RALT: return static_cast<int>(Key::Alt);
        case SDLK_LGUI:
        case SDLK_RGUI: return static_cast<int>(Key::Super);
        case SDLK_KP_ENTER: return static_cast<int>(Key::KeypadEnter);
        default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int>(Key::F1) + (key - SDLK_F1);
    // Printable keys are their character codes already.
    if (key >= 32 && key < 127) return key;
    return static_cast<int>(Key::None);
}

bool TranslateSdlEvent(const SDL_Event& event, const WindowMetrics& m, WindowEvent& out) {
    out = WindowEvent();
    switch (event.type) {
        case SDL_QUIT:
            out.type = WindowEventType::Quit;
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.type = WindowEventType::Resized;
                    out.width = m.drawableWidth;
                    out.height = m.drawableHeight;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = WindowEventType::FocusGained; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: out.type = WindowEventType::FocusLost; return true;
                case SDL_WINDOWEVENT_CLOSE: out.type = WindowEventType::Quit; return true;
                default: return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseButtonDown : WindowEventType::MouseButtonUp;
            out.button = Button(event.button.button);
            out.position = MouseToScreen(m, event.button.x, event.button.y);
            out.modifiers = Modifiers(static_cast<Uint16>(SDL_GetModState()));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = WindowEventType::MouseMoved;
            out.position = MouseToScreen(m, event.motion.x, event.motion.y);
            out.delta = Vector2(event.motion.xrel * ScaleX(m), -event.motion.yrel * ScaleY(m));
            return true;
        case SDL_DROPFILE: {
            out.type = WindowEventType::FileDropped;
            if (event.drop.file) {
                out.text = event.drop.file;
                SDL_free(event.drop.file);
            }
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            out.position = MouseToScreen(m, x, y);
            return !out.text.empty();
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            out.type = WindowEventType::MouseWheel;
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.delta = Vector2(event.wheel.preciseX * flip, event.wheel.preciseY * flip);
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            out.position = MouseToScreen(m, x, y);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.type = event.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                       : event.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                    : WindowEventType::FingerMoved;
            out.fingerId = static_cast<std::int64_t>(event.tfinger.fingerId);
            out.pressure = event.tfinger.pressure;
            out.position = FingerToScreen(m, event.tfinger.x, event.tfinger.y);
            out.delta = Vector2(event.tfinger.dx * m.drawableWidth, -event.tfinger.dy * m.drawableHeight);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            out.key = TranslateSdlKey(event.key.keysym.sym);
            out.modifiers = Modifiers(event.key.keysym.mod);
            out.repeat = event.key.repeat != 0;
            return true;
        case SDL_TEXTINPUT:
            out.type = WindowEventType::TextInput;
            out.text = event.text.text;
            return true;
        default:
            return false;
    }
}

namespace {

// The window unit under a drawable pixel (bottom-left origin), kept inside the window.
void PixelToUnit(const WindowMetrics& m, Vector2 at, int& x, int& y) {
    const float sx = ScaleX(m), sy = ScaleY(m);
    x = static_cast<int>(std::floor(at.x / sx));
    y = static_cast<int>(std::floor((static_cast<float>(m.drawableHeight) - at.y) / sy));
    x = x < 0 ? 0 : x >= m.windowWidth ? m.windowWidth - 1 : x;
    y = y < 0 ? 0 : y >= m.windowHeight ? m.windowHeight - 1 : y;
}

SDL_Keycode SdlKeyOf(Key key) {
    const int code = static_cast<int>(key);
    if (code > 0 && code < 128) return static_cast<SDL_Keycode>(code);
    static const SDL_Keycode kNamed[] = {SDLK_BACKSPACE, SDLK_TAB,    SDLK_RETURN, SDLK_ESCAPE, SDLK_DELETE,   SDLK_UP,
                                         SDLK_DOWN,      SDLK_LEFT,   SDLK_RIGHT,  SDLK_INSERT, SDLK_HOME,     SDLK_END,
                                         SDLK_PAGEUP,    SDLK_PAGEDOWN, SDLK_LSHIFT, SDLK_LCTRL, SDLK_LALT,    SDLK_LGUI,
                                         SDLK_KP_ENTER,  SDLK_F1,     SDLK_F2,     SDLK_F3,     SDLK_F4,       SDLK_F5,
                                         SDLK_F6,        SDLK_F7,     SDLK_F8,     SDLK_F9,     SDLK_F10,      SDLK_F11,
                                         SDLK_F12};
    for (const SDL_Keycode sym : kNamed)
        if (TranslateSdlKey(sym) == code) return sym;
    return SDLK_UNKNOWN;
}

}  // namespace

bool InputEventToSdl(const InputEvent& event, const WindowMetrics& m, Uint32 windowId, SDL_Event& out) {
    out = SDL_Event{};
    int x = 0, y = 0;
    switch (event.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
            PixelToUnit(m, event.position, x, y);
            out.type = event.type == InputEventType::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            out.button.windowID = windowId;
            out.button.button = SDL_BUTTON_LEFT;
            out.button.state = event.type == InputEventType::PointerDown ? SDL_PRESSED : SDL_RELEASED;
            out.button.clicks = 1;
            out.button.x = x;
            out.button.y = y;
            return true;
        case InputEventType::PointerMove:
            PixelToUnit(m, event.position, x, y);
            out.type = SDL_MOUSEMOTION;
            out.motion.windowID = windowId;
            out.motion.x = x;
            out.motion.y = y;
            return true;
        case InputEventType::Scroll:
            out.type = SDL_MOUSEWHEEL;
            out.wheel.windowID = windowId;
            out.wheel.x = static_cast<Sint32>(event.delta.x);
            out.wheel.y = static_cast<Sint32>(event.delta.y);
            out.wheel.preciseX = event.delta.x;
            out.wheel.preciseY = event.delta.y;
            out.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            return true;
        case InputEventType::TouchBegan:
        case InputEventType::TouchMoved:
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled:
            PixelToUnit(m, event.position, x, y);
            out.type = event.type == InputEventType::TouchBegan ? SDL_FINGERDOWN
                       : event.type == InputEventType::TouchMoved ? SDL_FINGERMOTION
                                                                   : SDL_FINGERUP;
            out.tfinger.windowID = windowId;
            out.tfinger.touchId = 1;
            out.tfinger.fingerId = event.touchId;
            out.tfinger.x = (static_cast<float>(x) + 0.5f) / static_cast<float>(m.windowWidth);
            out.tfinger.y = (static_cast<float>(y) + 0.5f) / static_cast<float>(m.windowHeight);
            out.tfinger.pressure = 1.0f;
            return true;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            const SDL_Keycode sym = SdlKeyOf(event.key);
            if (sym == SDLK_UNKNOWN) return false;
            out.type = event.type == InputEventType::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            out.key.windowID = windowId;
            out.key.state = event.type == InputEventType::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            out.key.keysym.sym = sym;
            out.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
            return true;
        }
        case InputEventType::Text: {
            out.type = SDL_TEXTINPUT;
            out.text.windowID = windowId;
            // The text field holds 31 bytes; longer texts are cut at a character's start.
            std::size_t length = event.text.size();
            if (length > sizeof(out.text.text) - 1) {
                length = sizeof(out.text.text) - 1;
                while (length > 0 && (static_cast<unsigned char>(event.text[length]) & 0xC0) == 0x80) --length;
            }
            event.text.copy(out.text.text, length);
            out.text.text[length] = '\0';
            return true;
        }
        case InputEventType::Screen: return false;
    }
    return false;
}

}  // namespace Engine
