#pragma once
// Small values of the snapping model: a version (major.minor, "p" and the patch when not 0;
// ordered by major then minor) and the change that snaps a piece (a rotation and a translation).
#include <cstdint>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Snaploom {

struct Version {
    std::int32_t major = 0, minor = 0, patch = 0;

    friend bool operator==(const Version& a, const Version& b) { return a.major == b.major && a.minor == b.minor && a.patch == b.patch; }
    friend bool operator<(const Version& a, const Version& b) { return a.major != b.major ? a.major < b.major : a.minor < b.minor; }
    friend bool operator>(const Version& a, const Version& b) { return b < a; }
    std::int64_t Hash() const { return static_cast<std::int64_t>(major) * 10000000 + static_cast<std::int64_t>(minor) * 1000 + patch; }
    std::string ToString() const {
        return std::to_string(major) + "." + std::to_string(minor) + (patch != 0 ? "p" + std::to_string(patch) : std::string());
    }
};

struct TransformDelta {
    Engine::Quaternion localRotation;
    Engine::Vector3 localTranslation;
};

}  // namespace Snaploom
