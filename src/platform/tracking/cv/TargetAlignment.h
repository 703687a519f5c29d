#pragma once
// Aligns a target's picture with a frame, starting from a homography close to the right one:
// the picture level that matches the target's size in the frame is warped into the frame with
// that homography, its corners are followed into the frame by pyramidal optical flow, and a new
// homography is fitted to the points that agree. Always measured against the picture itself, so
// following it frame after frame does not drift.
#include <opencv2/core.hpp>
#include <vector>

#include "platform/tracking/cv/TargetData.h"

namespace Engine::Tracking {

struct Alignment {
    bool ok = false;
    cv::Matx33d homography = cv::Matx33d::eye();  // picture pixels -> frame pixels
    int attempted = 0;          // points of the level inside the frame
    int inliers = 0;            // points that agree with the fitted homography
    double visibleShare = 0;    // share of the level's points that fall inside the frame
    float medianError = 0;      // median grey difference per pixel of the agreeing windows
    std::vector<cv::Point2f> picturePoints;  // the agreeing points, picture pixels
    std::vector<cv::Point2f> framePoints;    // and where they are in the frame
};

Alignment AlignTarget(const TargetData& target, const cv::Mat& frame, const cv::Matx33d& start, int pyramidLevels,
                      int window);

cv::Point2d Project(const cv::Matx33d& h, cv::Point2d p);
// The print's outer corners (top-left, top-right, bottom-right, bottom-left) in picture pixels.
std::vector<cv::Point2d> PictureCorners(const TargetInfo& info);

}  // namespace Engine::Tracking
