#include "io/GpsTools.h"

#include <cmath>

namespace Quorvel::Tools {

double GpsTools::GetDistance(const Engine::Vector2& posOne, const Engine::Vector2& posTwo) {
    constexpr double toRadians = 0.017453292;
    const double phi1 = posOne.y * toRadians, phi2 = posTwo.y * toRadians;
    const double deltaPhi = (posTwo.y - posOne.y) * toRadians;
    const double deltaLambda = (posTwo.x - posOne.x) * toRadians;
    const double a = std::sin(deltaPhi / 2) * std::sin(deltaPhi / 2) +
                     std::cos(phi1) * std::cos(phi2) * std::sin(deltaLambda / 2) * std::sin(deltaLambda / 2);
    return 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a)) * kEarthRadius;
}

double GpsTools::GetDistanceFromUser(const Engine::Vector2& poiPos) {
    if (!lastKnownPosition) return -1.0;
    return GetDistance(*lastKnownPosition, poiPos);
}

}  // namespace Quorvel::Tools
