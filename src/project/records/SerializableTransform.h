#pragma once
// The placement of one scene object as the saved files carry it: local and world position, local
// and world rotation, and the local scale.
#include <optional>
#include <string>
#include <string_view>

#include "project/records/SerializableQuaternion.h"
#include "project/records/SerializableVector3.h"

namespace Engine {
class SceneObject;
}

namespace Configurator {

struct SerializableTransform {
    SerializableVector3 localPosition;
    SerializableVector3 position;
    SerializableQuaternion localRotation;
    SerializableQuaternion rotation;
    SerializableVector3 scale;

    SerializableTransform() = default;
    // The object's local position, world position, local rotation, world rotation and local scale.
    explicit SerializableTransform(const Engine::SceneObject& object);

    // "position [<position>]\n rotation [<rotation>] \n scale [<scale>]" with the world position,
    // the world rotation and the scale in their own text forms (so each stands in double brackets).
    std::string ToString() const;
    // Reads the ToString form back: world position, world rotation and scale. The local position
    // and local rotation are not part of the text and come back as their defaults (zero).
    static std::optional<SerializableTransform> Parse(std::string_view text);

    friend bool operator==(const SerializableTransform&, const SerializableTransform&) = default;
};

}  // namespace Configurator
