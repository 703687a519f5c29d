/*
 * Prepares the picture side of a target for tracking and supplies small helpers shared with the
 * engine. The central step turns the grey picture into a pyramid of shrinking images, each with
 * corner points worth following. Those points are stored in the pixel coordinates of the full-size
 * picture, so points of different levels can be compared directly.
 */
#include "platform/tracking/cv/TargetData.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::Tracking {

CameraIntrinsics DefaultIntrinsics(int width, int height) {
    CameraIntrinsics k;
    const double halfFov = 30.0 * 3.14159265358979323846 / 180.0;
    // Assumes a horizontal view of 60 degrees and square pixels. A width of 640 gives 320 /
    // tan(30°), a focal length of about 554 pixels.
    k.fx = k.fy = 0.5 * width / std::tan(halfFov);
    k.cx = 0.5 * width;
    k.cy = 0.5 * height;
    return k;
}

const char* StatusName(TrackingStatus status) {
    switch (status) {
        case TrackingStatus::Detected: return "DETECTED";
        case TrackingStatus::Tracked: return "TRACKED";
        case TrackingStatus::ExtendedTracked: return "EXTENDED_TRACKED";
        case TrackingStatus::Lost: break;
    }
    return "LOST";
}

cv::Mat WrapGray(const GrayView& view) {
    // The Mat borrows the pixels without copying, so they must outlive it. The cast only satisfies
    // the constructor: nobody may write through the result.
    return cv::Mat(view.height, view.width, CV_8UC1, const_cast<std::uint8_t*>(view.pixels), std::size_t(view.stride));
}

void PrepareTrackingLevels(TargetData& target) {
    target.levels.clear();
    if (target.picture.empty()) return;
    cv::Mat image = target.picture;
    double scale = target.pictureScale;
    // A long side of 640 gives levels of 640, 320, 160, 80 and 40. The level that falls below 64
    // is still kept, then the loop ends.
    for (int guard = 0; guard < 8; ++guard) {
        TrackingLevel level;
        level.image = image;
        level.scale = scale;
        const int longSide = std::max(image.cols, image.rows);
        // Points far enough apart that the windows that follow them overlap little, kept off the
        // picture's edge where the window would see the surroundings of the print.
        // A picture with little on it gets its few textured parts covered more densely.
        const int border = std::max(3, longSide / 60);
        cv::Mat mask(image.size(), CV_8UC1, cv::Scalar(0));
        if (image.cols > 2 * border && image.rows > 2 * border)
            mask(cv::Rect(border, border, image.cols - 2 * border, image.rows - 2 * border)).setTo(255);
        std::vector<cv::Point2f> corners;
        for (double spacing : {40.0, 80.0, 160.0}) {
            cv::goodFeaturesToTrack(image, corners, 80, 0.01, std::max(3.0, longSide / spacing), mask, 5);
            if (corners.size() >= 60 || longSide / spacing <= 3.0) break;
        }
        // Pixel centres lie half a pixel in, hence the shifts. At scale 0.5, level pixel 0 maps to
        // 0.5, midway between full-size pixels 0 and 1.
        for (const auto& p : corners)
            level.points.emplace_back(float((p.x + 0.5) / scale - 0.5), float((p.y + 0.5) / scale - 0.5));
        target.levels.push_back(std::move(level));
        if (longSide < 64) break;
        cv::Mat smaller;
        cv::pyrDown(image, smaller);
        // Uses the real width ratio because pyrDown rounds odd sizes up: 75 becomes 38, not 37.5.
        scale *= double(smaller.cols) / double(image.cols);
        image = smaller;
    }
}

}  // namespace Engine::Tracking
