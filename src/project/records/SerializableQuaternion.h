#pragma once
// A rotation as the saved files carry it: the four quaternion components.
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"

namespace Configurator {

struct SerializableQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    SerializableQuaternion() = default;
    SerializableQuaternion(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}
    SerializableQuaternion(const Engine::Quaternion& rotation) : x(rotation.x), y(rotation.y), z(rotation.z), w(rotation.w) {}
    Engine::Quaternion ToQuaternion() const { return {x, y, z, w}; }
    operator Engine::Quaternion() const { return ToQuaternion(); }

    // "[x, y, z, w]"
    std::string ToString() const;
    // The record of a text in the ToString form; none for any other text.
    static std::optional<SerializableQuaternion> Parse(std::string_view text);

    // Exact, field by field (not the engine's rotation comparison).
    friend bool operator==(const SerializableQuaternion&, const SerializableQuaternion&) = default;
};

}  // namespace Configurator
