/*
 * Finds a known picture in a camera frame by matching binary descriptors. Describe extracts ORB
 * keypoints and descriptors from the frame once, and Recognise can then test that result against
 * one target after another. It pairs each frame descriptor with its closest target descriptor,
 * drops weak or ambiguous pairs, and fits a homography to the rest. Too few pairs or too few
 * inliers means the target was not recognised.
 */
#include "platform/tracking/cv/TargetRecognizer.h"

#include <opencv2/calib3d.hpp>

#include <chrono>
#include <cstdint>
#include <cstring>

#include "platform/tracking/cv/FeatureSettings.h"

namespace Engine::Tracking {

namespace {

// The best match must be clearly closer than the runner-up, at no more than 0.8 of its distance.
constexpr float kRatio = 0.8f;
constexpr int kMaxDistance = 80;  // of 256 bits
constexpr int kMinMatches = 12;
constexpr int kMinInliers = 12;
constexpr double kFitThreshold = 5.0;

double MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

struct TwoBest {
    int best = -1;
    int bestDistance = 1 << 30;
    int secondDistance = 1 << 30;
};

// Nearest and second nearest target descriptor of every frame descriptor, by Hamming distance
// over the 256 bits. A plain scan: with a few thousand descriptors on each side it is faster
// than building an index, and the popcount instruction makes it several times faster than the
// generic matcher.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("popcnt", "default")))
#endif
void NearestTwo(const cv::Mat& query, const cv::Mat& train, std::vector<TwoBest>& out) {
    out.assign(std::size_t(query.rows), TwoBest{});
    const int n = train.rows;
    for (int q = 0; q < query.rows; ++q) {
        std::uint64_t a[4];
        // Both matrices must have rows of at least 32 bytes. Copying into 64-bit words avoids any
        // demand on the alignment of a row.
        std::memcpy(a, query.ptr(q), 32);
        TwoBest& r = out[std::size_t(q)];
        for (int t = 0; t < n; ++t) {
            std::uint64_t b[4];
            std::memcpy(b, train.ptr(t), 32);
            const int d = __builtin_popcountll(a[0] ^ b[0]) + __builtin_popcountll(a[1] ^ b[1]) +
                          __builtin_popcountll(a[2] ^ b[2]) + __builtin_popcountll(a[3] ^ b[3]);
            // One comparison with the second best rejects most candidates early. For distances 50,
            // 40, 45 the pair (best, second) ends as 40 and 45: the old best moves down when 40
            // arrives, then 45 replaces it.
            if (d < r.secondDistance) {
                if (d < r.bestDistance) {
                    r.secondDistance = r.bestDistance;
                    r.bestDistance = d;
                    r.best = t;
                } else {
                    r.secondDistance = d;
                }
            }
        }
    }
}

}  // namespace

TargetRecognizer::TargetRecognizer()
    : orb_(cv::ORB::create(kFrameFeatures, kFeatureScaleFactor, kFrameFeatureLevels, kFeatureEdge, 0, 2,
                           cv::ORB::HARRIS_SCORE, kFeaturePatch, kFrameFastThreshold)) {}

void TargetRecognizer::Describe(const cv::Mat& frame, FrameFeatures& out) {
    out.keypoints.clear();
    orb_->detectAndCompute(frame, cv::noArray(), out.keypoints, out.descriptors);
}

// On success the homography maps target picture pixels to frame pixels; on failure it is left
// untouched. The two times are added to, not set, so a caller can sum them over several targets
// and must start them at zero.
bool TargetRecognizer::Recognise(const TargetData& target, const FrameFeatures& frame, cv::Matx33d& homography,
                                 int& inliers, double& matchMs, double& fitMs) {
    inliers = 0;
    if (frame.descriptors.rows < kMinMatches || target.descriptors.rows < 2) return false;
    auto t0 = std::chrono::steady_clock::now();
    std::vector<TwoBest> nearest;
    NearestTwo(frame.descriptors, target.descriptors, nearest);
    std::vector<cv::Point2f> src, dst;
    for (std::size_t q = 0; q < nearest.size(); ++q) {
        const TwoBest& m = nearest[q];
        // With a best distance of 40, a second of 60 passes (limit 48) and a second of 45 fails
        // (limit 36), because repeated detail could belong to either place.
        if (m.best < 0 || m.bestDistance > kMaxDistance || m.bestDistance > kRatio * float(m.secondDistance)) continue;
        src.push_back(target.keypoints[std::size_t(m.best)].pt);
        dst.push_back(frame.keypoints[q].pt);
    }
    matchMs += MsSince(t0);
    if (int(src.size()) < kMinMatches) return false;
    t0 = std::chrono::steady_clock::now();
    std::vector<unsigned char> mask;
    // A pair counts as an inlier when its mapped point lands within 5 frame pixels. RANSAC makes
    // at most 2000 tries and stops early at 99.5% confidence.
    cv::Mat h = cv::findHomography(src, dst, cv::RANSAC, kFitThreshold, mask, 2000, 0.995);
    fitMs += MsSince(t0);
    if (h.empty()) return false;
    for (unsigned char m : mask) inliers += m ? 1 : 0;
    if (inliers < kMinInliers) return false;
    homography = cv::Matx33d(h);
    return true;
}

}  // namespace Engine::Tracking
