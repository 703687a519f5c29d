#pragma once
// Keys, as the window back end reports them and the interface reads them. Printable keys carry
// their lower-case character code, so any other printable key is `static_cast<Key>(character)`;
// the others use the values below.
#include <cstdint>

namespace Engine {

enum class Key : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    C = 99,
    V = 118,
    X = 120,
    Z = 122,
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

}  // namespace Engine
