/*
 * Decides whether a homography can be a real print seen by the camera and turns it into a rigid
 * pose. PlausibleQuad is a quick test on the outline alone. SolvePose fits the pose to the matched
 * points, then checks it against those points and against the homography's own corners. Poses are
 * in metres, with the origin at the middle of the print and the print in the plane z = 0.
 */
#include "platform/tracking/cv/PoseCheck.h"

#include <opencv2/calib3d.hpp>

#include <algorithm>
#include <cmath>

#include "platform/tracking/cv/TargetAlignment.h"

namespace Engine::Tracking {

namespace {

constexpr double kMinCornerAngle = 12.0 * CV_PI / 180.0;
constexpr double kMaxTilt = 78.0 * CV_PI / 180.0;  // from the print's normal
constexpr double kMaxMeanReprojection = 2.0;      // pixels
constexpr double kMaxCornerDisagreement = 3.0;     // pixels, or 2% of the print's size

cv::Point3d PictureToMetres(const TargetInfo& info, cv::Point2d p) {
    // Pixel centres lie at whole numbers, so the left edge is at -0.5: for 800 pixels and 0.2 m it
    // gives -400 * 0.2 / 800 = -0.1 m.
    return {(p.x - (info.widthPx - 1) * 0.5) * info.widthM / info.widthPx,
            (p.y - (info.heightPx - 1) * 0.5) * info.heightM / info.heightPx, 0.0};
}

}  // namespace

bool PlausibleQuad(const std::vector<cv::Point2d>& quad, cv::Size frame, double minArea) {
    if (quad.size() != 4) return false;
    double area = 0;
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2d a = quad[std::size_t(i)], b = quad[std::size_t((i + 1) % 4)], c = quad[std::size_t((i + 2) % 4)];
        // Corners may lie outside the view, but only so far: in a frame 640 wide, up to 3560
        // pixels from zero.
        if (std::abs(a.x) > 4.0 * frame.width + 1000 || std::abs(a.y) > 4.0 * frame.height + 1000) return false;
        const cv::Point2d u = b - a, v = c - b;
        const double cross = u.x * v.y - u.y * v.x;
        // The outline must turn the same way at each corner, or it is dented or crossed. A
        // straight corner counts as -1 here, but the angle test below refuses it.
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
        const double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
        if (lu < 1e-6 || lv < 1e-6) return false;
        // The inner angle at b. The clamp keeps rounding from pushing the cosine past 1, which
        // would make acos give NaN.
        const double angle = std::acos(std::clamp(-(u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0));
        if (angle < kMinCornerAngle || angle > CV_PI - kMinCornerAngle) return false;
        // Sums twice the signed area, hence the half in the last line.
        area += a.x * b.y - b.x * a.y;
    }
    return std::abs(area) * 0.5 >= minArea;
}

bool SolvePose(const TargetData& target, const cv::Matx33d& homography, const std::vector<cv::Point2f>& picturePoints,
               const std::vector<cv::Point2f>& framePoints, const CameraIntrinsics& k, TargetPose& pose) {
    if (picturePoints.size() < 6 || picturePoints.size() != framePoints.size()) return false;
    const TargetInfo& info = target.info;
    std::vector<cv::Point3d> object;
    std::vector<cv::Point2d> image;
    object.reserve(picturePoints.size());
    for (std::size_t i = 0; i < picturePoints.size(); ++i) {
        object.push_back(PictureToMetres(info, picturePoints[i]));
        image.emplace_back(framePoints[i].x, framePoints[i].y);
    }
    const cv::Matx33d K(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    cv::Vec3d rvec, tvec;
    // This solver is made for points in one plane, which PictureToMetres guarantees by z = 0.
    if (!cv::solvePnP(object, image, K, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE)) return false;
    // Written as a negation so that NaN is refused along with prints behind the camera.
    if (!(tvec[2] > 0) || !std::isfinite(tvec[2])) return false;
    cv::Matx33d R;
    cv::Rodrigues(rvec, R);
    // The print's normal against the line of sight to its centre.
    const cv::Vec3d normal(R(0, 2), R(1, 2), R(2, 2));
    // The absolute value makes the test independent of which way the normal points. The limit is
    // cos 78°, about 0.21: seen flatter than that, the pose is refused.
    const double cosTilt = std::abs(normal.dot(tvec)) / cv::norm(tvec);
    if (cosTilt < std::cos(kMaxTilt)) return false;

    std::vector<cv::Point2d> reprojected;
    cv::projectPoints(object, rvec, tvec, K, cv::noArray(), reprojected);
    double sum = 0;
    for (std::size_t i = 0; i < image.size(); ++i) sum += cv::norm(reprojected[i] - image[i]);
    if (sum / double(image.size()) > kMaxMeanReprojection) return false;

    std::vector<cv::Point3d> cornerObjects;
    for (const auto& c : PictureCorners(info)) cornerObjects.push_back(PictureToMetres(info, c));
    std::vector<cv::Point2d> corners;
    cv::projectPoints(cornerObjects, rvec, tvec, K, cv::noArray(), corners);
    const auto fromH = PictureCorners(info);
    double disagreement = 0, size = 0;
    for (int i = 0; i < 4; ++i) {
        disagreement += cv::norm(corners[std::size_t(i)] - Project(homography, fromH[std::size_t(i)]));
        size = std::max(size, cv::norm(corners[std::size_t(i)] - corners[std::size_t((i + 2) % 4)]));
    }
    // The allowance grows with the print: a diagonal of 400 pixels allows a mean of 8, while below
    // 150 pixels the floor of 3 holds.
    if (disagreement / 4.0 > std::max(kMaxCornerDisagreement, 0.02 * size)) return false;

    // Written only now that the tests are passed, so a refusal leaves the caller's pose unchanged.
    for (int i = 0; i < 3; ++i) {
        pose.rvec[i] = rvec[i];
        pose.tvec[i] = tvec[i];
    }
    for (int i = 0; i < 4; ++i) {
        pose.corners[2 * i] = corners[std::size_t(i)].x;
        pose.corners[2 * i + 1] = corners[std::size_t(i)].y;
    }
    const double h33 = homography(2, 2);
    // A homography is defined only up to a factor; dividing makes the last entry 1.
    for (int i = 0; i < 9; ++i) pose.homography[i] = homography(i / 3, i % 3) / h33;
    pose.inliers = int(picturePoints.size());
    return true;
}

}  // namespace Engine::Tracking
