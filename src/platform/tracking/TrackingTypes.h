#pragma once
// Plain values exchanged with the image-target tracker: camera intrinsics, a frame view,
// tracking statuses and the pose of a found target.
#include <cstdint>
#include <string>

namespace Engine::Tracking {

// Pinhole camera without distortion, in pixels of the frames given to the tracker.
struct CameraIntrinsics {
    double fx = 600.0;
    double fy = 600.0;
    double cx = 320.0;
    double cy = 240.0;
};

// Intrinsics for a camera nobody described: a 60 degree horizontal field of view, centred.
CameraIntrinsics DefaultIntrinsics(int width, int height);

// Eight-bit grey frame, rows `stride` bytes apart; the tracker never keeps the pointer.
struct GrayView {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* pixels = nullptr;
};

// Found statuses: Detected (recognised in this frame), Tracked (followed from the last frame),
// ExtendedTracked (followed, but less than half of the target is in view). Lost: no pose.
enum class TrackingStatus { Lost = 0, Detected = 1, Tracked = 2, ExtendedTracked = 3 };

const char* StatusName(TrackingStatus status);
inline bool IsFound(TrackingStatus status) { return status != TrackingStatus::Lost; }

// Pose of a target in one frame. Target coordinates in metres: origin at the centre of the
// print, x right along the picture, y down it, z into the print. rvec/tvec map a target point
// into camera coordinates (Rodrigues rotation); corners are the print's outer corners in frame
// pixels (top-left, top-right, bottom-right, bottom-left); homography maps picture pixels to
// frame pixels, row by row, h33 = 1.
struct TargetPose {
    int targetIndex = -1;
    std::string target;
    TrackingStatus status = TrackingStatus::Lost;
    double rvec[3] = {0, 0, 0};
    double tvec[3] = {0, 0, 0};
    double corners[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    double homography[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int inliers = 0;
};

// Where the time of the last frame went, milliseconds.
struct FrameTimes {
    double detectMs = 0;  // frame features for recognition
    double matchMs = 0;   // matching them against the targets
    double poseMs = 0;    // homographies, their checks, refinement and poses of recognised targets
    double trackMs = 0;   // following targets found before
    double totalMs = 0;
    bool detectionRan = false;
};

}  // namespace Engine::Tracking
