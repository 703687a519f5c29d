/*
 * Refines a rough homography from picture to frame. AlignTarget warps the stored picture to where
 * the start homography puts it, evens out its brightness, and measures by optical flow how far
 * each tracking point still is from its place in the frame. A robust homography over those matches
 * is the result. The work is done in a cut-out of the frame, so coordinates shift by its corner on
 * the way in and back out. Until the last step ok stays unset, and early returns rely on that.
 */
#include "platform/tracking/cv/TargetAlignment.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::Tracking {

namespace {

constexpr float kMaxWindowError = 40.0f;  // grey levels: beyond it the window found no match
constexpr double kFitThreshold = 2.5;     // pixels

// Frame pixels per picture pixel along the longest edge of the projected print.
double ProjectedScale(const TargetInfo& info, const std::vector<cv::Point2d>& quad) {
    double best = 0;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2d d = quad[std::size_t((i + 1) % 4)] - quad[std::size_t(i)];
        // The corners go round from the top left, so even sides are widths and odd ones heights.
        // In a tilted view the largest ratio wins, which favours the nearer edge.
        const double side = (i % 2 == 0) ? info.widthPx : info.heightPx;
        best = std::max(best, std::hypot(d.x, d.y) / side);
    }
    return best;
}

}  // namespace

cv::Point2d Project(const cv::Matx33d& h, cv::Point2d p) {
    // Must not be zero for the point given; AlignTarget tests it for the corners before it
    // projects them.
    const double w = h(2, 0) * p.x + h(2, 1) * p.y + h(2, 2);
    return {(h(0, 0) * p.x + h(0, 1) * p.y + h(0, 2)) / w, (h(1, 0) * p.x + h(1, 1) * p.y + h(1, 2)) / w};
}

std::vector<cv::Point2d> PictureCorners(const TargetInfo& info) {
    // Outer edges of the border pixels, not their centres: a width of 640 runs from -0.5 to 639.5.
    // Callers rely on the order around the outline.
    return {{-0.5, -0.5}, {info.widthPx - 0.5, -0.5}, {info.widthPx - 0.5, info.heightPx - 0.5}, {-0.5, info.heightPx - 0.5}};
}

Alignment AlignTarget(const TargetData& target, const cv::Mat& frame, const cv::Matx33d& start, int pyramidLevels,
                      int window) {
    Alignment out;
    if (target.levels.empty()) return out;
    std::vector<cv::Point2d> quad;
    for (const auto& c : PictureCorners(target.info)) {
        const double w = start(2, 0) * c.x + start(2, 1) * c.y + start(2, 2);
        // Negated so that NaN from a broken start is refused too.
        if (!(w > 1e-9)) return out;  // a corner behind the camera
        quad.push_back(Project(start, c));
    }
    // The smallest level that still has at least the frame's resolution of the print.
    const double scale = ProjectedScale(target.info, quad);
    // Relies on levels going from large to small. With scales 1, 0.7, 0.5 and 0.35 and a print
    // seen at 0.5, the bound is 0.45 and the level of 0.5 is taken.
    std::size_t li = 0;
    while (li + 1 < target.levels.size() && target.levels[li + 1].scale >= 0.9 * scale) ++li;
    const TrackingLevel& level = target.levels[li];

    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const auto& q : quad) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    const double margin = window;
    const cv::Rect frameRect(0, 0, frame.cols, frame.rows);
    if (x1 < -margin || y1 < -margin || x0 > frame.cols + margin || y0 > frame.rows + margin) return out;
    // Limited to just beyond the frame before the conversion to int, since a steep view can
    // project corners to values an int cannot hold.
    cv::Rect roi(cv::Point(int(std::floor(std::max(-1.0, x0 - margin))), int(std::floor(std::max(-1.0, y0 - margin)))),
                 cv::Point(int(std::ceil(std::min(frame.cols + 1.0, x1 + margin))),
                           int(std::ceil(std::min(frame.rows + 1.0, y1 + margin)))));
    roi &= frameRect;
    if (roi.width < 2 * window || roi.height < 2 * window) return out;

    // Level pixels -> ROI pixels.
    const double s = level.scale;
    // Keeps pixel centres in place: with s = 0.5, level x = 10 becomes 20 + 0.5 = 20.5 in the
    // picture.
    const cv::Matx33d levelToPicture(1 / s, 0, 0.5 / s - 0.5, 0, 1 / s, 0.5 / s - 0.5, 0, 0, 1);
    const cv::Matx33d frameToRoi(1, 0, -roi.x, 0, 1, -roi.y, 0, 0, 1);
    const cv::Matx33d levelToRoi = frameToRoi * start * levelToPicture;
    cv::Mat warped;
    // After the warp the print has nearly the same size and slant in both images, so the flow only
    // has to find the small rest of the motion.
    cv::warpPerspective(level.image, warped, cv::Mat(levelToRoi), roi.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    const cv::Mat seen = frame(roi);

    // Match the picture's brightness and contrast to the frame's over the print, so that light,
    // exposure and vignetting do not pull the windows.
    std::vector<cv::Point> poly;
    for (const auto& q : quad) poly.emplace_back(int(std::lround(q.x - roi.x)), int(std::lround(q.y - roi.y)));
    cv::Mat mask(roi.size(), CV_8UC1, cv::Scalar(0));
    cv::fillConvexPoly(mask, poly, cv::Scalar(255));
    cv::Scalar mw, sw, mf, sf;
    cv::meanStdDev(warped, mw, sw, mask);
    cv::meanStdDev(seen, mf, sf, mask);
    // A nearly flat picture has no contrast to match and would give a huge gain, so it is left
    // alone.
    if (sw[0] > 1.0) {
        const double a = std::clamp(sf[0] / sw[0], 0.25, 4.0);
        // Example: picture mean 100 and deviation 20, frame 80 and 10. The gain is 0.5 and the
        // offset 30, so a grey of 120 becomes 90.
        warped.convertTo(warped, -1, a, mf[0] - a * mw[0]);
    }

    std::vector<cv::Point2f> from, to, source;
    const float edge = float(window) * 0.5f + 1.0f;
    int inFrame = 0;
    for (const auto& p : level.points) {
        const cv::Point2d f = Project(start, p);
        // Counted before the edge test, so a point near the border is visible though it is not
        // tried.
        if (f.x >= 0 && f.y >= 0 && f.x < frame.cols && f.y < frame.rows) ++inFrame;
        const float rx = float(f.x - roi.x), ry = float(f.y - roi.y);
        // The whole window must fit into the cut-out: with a window of 15 a point stays at least
        // 8.5 pixels from the edge.
        if (rx < edge || ry < edge || rx > roi.width - edge || ry > roi.height - edge) continue;
        from.emplace_back(rx, ry);
        source.push_back(p);
    }
    out.visibleShare = level.points.empty() ? 0 : double(inFrame) / double(level.points.size());
    out.attempted = int(from.size());
    if (from.size() < 8) return out;

    std::vector<unsigned char> status;
    std::vector<float> errors;
    // The flow is told to start from given positions, so these must be filled: no motion is the
    // first guess.
    to = from;
    cv::calcOpticalFlowPyrLK(warped, seen, from, to, status, errors, cv::Size(window, window), pyramidLevels,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03),
                             cv::OPTFLOW_USE_INITIAL_FLOW, 1e-4);
    std::vector<cv::Point2f> src, dst;
    std::vector<float> err;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!status[i] || !(errors[i] < kMaxWindowError)) continue;
        src.push_back(source[i]);
        // Back from the cut-out to frame pixels, so that the homography below is in the frame's
        // coordinates.
        dst.emplace_back(to[i].x + float(roi.x), to[i].y + float(roi.y));
        err.push_back(errors[i]);
    }
    if (src.size() < 8) return out;
    std::vector<unsigned char> agree;
    cv::Mat h = cv::findHomography(src, dst, cv::RANSAC, kFitThreshold, agree, 500, 0.995);
    if (h.empty()) return out;
    std::vector<float> agreeingErrors;
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (!agree[i]) continue;
        out.picturePoints.push_back(src[i]);
        out.framePoints.push_back(dst[i]);
        agreeingErrors.push_back(err[i]);
    }
    out.inliers = int(out.picturePoints.size());
    if (out.inliers < 8) return out;
    // Least squares over the agreeing points only.
    cv::Mat refined = cv::findHomography(out.picturePoints, out.framePoints, 0);
    // If the refit gives nothing, the robust estimate stands.
    if (!refined.empty()) h = refined;
    out.homography = cv::Matx33d(h);
    // For an even count this is the upper of the two middle values: with 8 errors, the fifth
    // smallest.
    const auto mid = agreeingErrors.begin() + std::ptrdiff_t(agreeingErrors.size() / 2);
    std::nth_element(agreeingErrors.begin(), mid, agreeingErrors.end());
    out.medianError = *mid;
    out.ok = true;
    return out;
}

}  // namespace Engine::Tracking
