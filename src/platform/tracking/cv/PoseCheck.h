#pragma once
// Turns an aligned homography into a pose and decides whether it is believable: a convex,
// not too thin print of a sensible size in front of the camera, and a homography that a flat
// print seen through this camera can actually produce.
#include <opencv2/core.hpp>
#include <vector>

#include "platform/tracking/TrackingTypes.h"
#include "platform/tracking/cv/TargetData.h"

namespace Engine::Tracking {

// True when the projected print is a convex quadrilateral of at least `minArea` square pixels,
// no corner angle under 12 degrees, and not absurdly far outside a frame of that size.
bool PlausibleQuad(const std::vector<cv::Point2d>& quad, cv::Size frame, double minArea);

// Fits the pose to the point pairs (picture pixels -> frame pixels). False when the pose puts the
// print behind the camera, seen almost edge-on, or does not reproduce the points and the
// homography's corners within a few pixels.
bool SolvePose(const TargetData& target, const cv::Matx33d& homography, const std::vector<cv::Point2f>& picturePoints,
               const std::vector<cv::Point2f>& framePoints, const CameraIntrinsics& k, TargetPose& pose);

}  // namespace Engine::Tracking
