#pragma once
// A three-component float vector as the saved files and the mesh data carry it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector3.h"

namespace Configurator {

struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    SerializableVector3(const Engine::Vector3& vector) : x(vector.x), y(vector.y), z(vector.z) {}
    Engine::Vector3 ToVector3() const { return {x, y, z}; }
    operator Engine::Vector3() const { return ToVector3(); }

    // "[x, y, z]"
    std::string ToString() const;
    // The record of a text in the ToString form; none for any other text.
    static std::optional<SerializableVector3> Parse(std::string_view text);

    // Exact, field by field.
    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

}  // namespace Configurator
