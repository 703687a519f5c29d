#pragma once
// Distances between geographic positions (longitude, latitude in degrees) on a sphere of the
// Earth's mean radius (the haversine formula), and from the device's last known position.
#include <optional>

#include "platform/math/Vector2.h"

namespace Quorvel::Tools {

class GpsTools {
public:
    static constexpr double kEarthRadius = 6371000.0;  // metres

    // Metres between two positions given as (longitude, latitude).
    static double GetDistance(const Engine::Vector2& posOne, const Engine::Vector2& posTwo);
    // Metres from the device's last known position; -1 when no location service runs (the desktop
    // has none).
    static double GetDistanceFromUser(const Engine::Vector2& poiPos);

    // The device's last known position, when a location service gives one.
    static inline std::optional<Engine::Vector2> lastKnownPosition;
};

}  // namespace Quorvel::Tools
