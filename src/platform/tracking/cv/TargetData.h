#pragma once
// The features of one target, in OpenCV types. Included by implementation files only.
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <string>
#include <vector>

#include "platform/tracking/TargetDataset.h"
#include "platform/tracking/TrackingTypes.h"

namespace Engine::Tracking {

// One level of the picture pyramid used to follow the target, with the points followed on it.
struct TrackingLevel {
    cv::Mat image;                     // grey, scale `scale` level pixels per picture pixel
    double scale = 1.0;
    std::vector<cv::Point2f> points;   // in picture pixels
};

struct TargetData {
    TargetInfo info;
    // Recognition features: positions in picture pixels; descriptors one 32-byte row each.
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    // The grey picture as stored (long side at most 1024 px), `pictureScale` stored pixels per
    // picture pixel.
    cv::Mat picture;
    double pictureScale = 1.0;
    // Made when the target is built or read, not stored.
    std::vector<TrackingLevel> levels;
};

// Fills `levels` from `picture` (halving pyramid down to about 32 px, with points to follow).
void PrepareTrackingLevels(TargetData& target);

// Converts a grey view to a Mat header sharing the pixels (no copy).
cv::Mat WrapGray(const GrayView& view);

}  // namespace Engine::Tracking
