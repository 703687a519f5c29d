#pragma once
// Frames of printed pictures lying in a cluttered scene, rendered with an exact pinhole camera,
// so that every pose the tracker reports can be checked against the truth. Conditions that
// real cameras add (motion blur, light changes, noise, a hand over the print) are options.
#include <opencv2/core.hpp>
#include <vector>

#include "platform/tracking/TrackingTypes.h"

namespace TrackingTest {

// Grey pictures drawn from a seed: a brochure-like page (rich), a page with little on it (low
// texture), one repeated tile (repetitive).
cv::Mat RichPicture(int seed, cv::Size size = {800, 566});
cv::Mat PlainPicture(cv::Size size = {800, 566});
cv::Mat TiledPicture(cv::Size size = {800, 566});

struct Placement {
    int target = 0;
    cv::Vec3d rvec;  // target -> camera, Rodrigues
    cv::Vec3d tvec;  // metres
};

struct Conditions {
    double blurPx = 0;           // length of a straight motion blur
    double blurAngleDeg = 0;
    double gain = 1.0;           // global light
    cv::Rect occluder;           // filled with a dark hand-coloured shape when not empty
    double noiseSigma = 2.0;
};

class SyntheticScene {
public:
    SyntheticScene(std::vector<cv::Mat> pictures, std::vector<double> widthsM, int seed = 7);
    cv::Mat Render(const std::vector<Placement>& placed, const Conditions& conditions = {}) const;
    // The print's corners (top-left, top-right, bottom-right, bottom-left) in frame pixels.
    std::vector<cv::Point2d> Corners(const Placement& p) const;
    cv::Matx33d Homography(const Placement& p) const;  // picture pixels -> frame pixels
    Engine::Tracking::CameraIntrinsics Intrinsics() const { return {600, 600, 320, 240}; }
    Engine::Tracking::GrayView View(const cv::Mat& frame) const;

private:
    std::vector<cv::Mat> pictures_;
    std::vector<double> widths_;
    cv::Mat background_;
};

// A placement looking at the print from `distance` metres, turned by `spinDeg` in the image,
// tilted by `tiltDeg`, its centre shifted by (dx, dy) metres in the camera's x/y.
Placement LookAt(int target, double distance, double spinDeg, double tiltDeg, double dx = 0, double dy = 0);

// Mean distance between two corner sets.
double CornerError(const std::vector<cv::Point2d>& truth, const double corners[8]);

}  // namespace TrackingTest
