#pragma once
// Recognition of a target in a whole frame: the frame's ORB features (once per frame), matched
// against each target's stored features with a ratio test, and a RANSAC homography.
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <vector>

#include "platform/tracking/cv/TargetData.h"

namespace Engine::Tracking {

struct FrameFeatures {
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
};

class TargetRecognizer {
public:
    TargetRecognizer();
    void Describe(const cv::Mat& frame, FrameFeatures& out);
    // A first homography (picture -> frame) when enough matches agree on one.
    bool Recognise(const TargetData& target, const FrameFeatures& frame, cv::Matx33d& homography, int& inliers,
                   double& matchMs, double& fitMs);

private:
    cv::Ptr<cv::ORB> orb_;
};

}  // namespace Engine::Tracking
