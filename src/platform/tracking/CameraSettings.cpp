/*
 * Turns a small JSON settings file into camera intrinsics, or into no value with the reason logged
 * and, when wanted, copied to the caller. The checks go from the file to the object to its four
 * numbers, so the first one that fails gives the reason.
 */
#include "platform/tracking/CameraSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

#include "platform/core/Log.h"

namespace Engine::Tracking {

std::optional<CameraIntrinsics> ReadCameraSettings(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<CameraIntrinsics> {
        Log::Error("Camera settings " + path + ": " + why);
        if (error) *error = why;
        return std::nullopt;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be read");
    // Parsed without exceptions: bad syntax gives a discarded value, which the next test catches.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("is not a JSON object");
    CameraIntrinsics k;
    double* fields[] = {&k.fx, &k.fy, &k.cx, &k.cy};
    const char* names[] = {"fx", "fy", "cx", "cy"};
    for (int i = 0; i < 4; ++i) {
        const auto it = j.find(names[i]);
        if (it == j.end() || !it->is_number()) return fail(std::string("needs a number \"") + names[i] + "\"");
        *fields[i] = it->get<double>();
        if (!std::isfinite(*fields[i])) return fail(std::string("\"") + names[i] + "\" is not finite");
    }
    if (!(k.fx > 0) || !(k.fy > 0)) return fail("focal lengths must be positive");
    return k;
}

}  // namespace Engine::Tracking
