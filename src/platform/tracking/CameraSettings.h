#pragma once
// The camera's intrinsics from a small settings file, JSON:
//   {"fx": 600, "fy": 600, "cx": 320, "cy": 240}
// in pixels of the camera's frames. Without a file the tracker assumes DefaultIntrinsics.
#include <optional>
#include <string>

#include "platform/tracking/TrackingTypes.h"

namespace Engine::Tracking {

// No value (and an error line) when the file is missing, unreadable, or has a focal length that
// is not a positive number.
std::optional<CameraIntrinsics> ReadCameraSettings(const std::string& path, std::string* error = nullptr);

}  // namespace Engine::Tracking
