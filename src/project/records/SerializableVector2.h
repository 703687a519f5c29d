#pragma once
// A two-component float vector as the saved files carry it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace Configurator {

struct SerializableVector2 {
    float x = 0.0f;
    float y = 0.0f;

    SerializableVector2() = default;
    SerializableVector2(float xValue, float yValue) : x(xValue), y(yValue) {}
    SerializableVector2(const Engine::Vector2& vector) : x(vector.x), y(vector.y) {}
    Engine::Vector2 ToVector2() const { return {x, y}; }
    operator Engine::Vector2() const { return ToVector2(); }

    // "[x, y]"
    std::string ToString() const;
    // The record of a text in the ToString form; none for any other text.
    static std::optional<SerializableVector2> Parse(std::string_view text);

    // Exact, field by field.
    friend bool operator==(const SerializableVector2&, const SerializableVector2&) = default;
};

}  // namespace Configurator
