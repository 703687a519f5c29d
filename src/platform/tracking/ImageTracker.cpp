/*
 * Keeps a list of active targets and, for each frame, first follows those found in the last one
 * and then, when due, searches for the lost ones. Both ways end in Align, which fits the picture
 * to the frame from a start homography, and in Accept, which turns the fit into a pose or refuses
 * it. Only Report adds a pose, and it also updates the state the next Follow starts from. A
 * target's status tells whether its stored homography may be used.
 */
#include "platform/tracking/ImageTracker.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/tracking/cv/PoseCheck.h"
#include "platform/tracking/cv/TargetAlignment.h"
#include "platform/tracking/cv/TargetData.h"
#include "platform/tracking/cv/TargetRecognizer.h"

namespace Engine::Tracking {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// What an alignment must show before its pose is reported. Recognition asks more than
// following: a wrong first pose is the worst fault, a dropped track costs only a search.
struct Acceptance {
    // Points that must have been tried, whatever came of them.
    int minAttempted;
    int minInliers;
    // Share of the tried points, applied together with minInliers: with 30 tried, following needs
    // 15 in agreement and recognition 18; with 12 tried, following still needs 8.
    double minInlierShare;
    float maxMedianError;
};
constexpr Acceptance kFollow{10, 8, 0.5, 32.0f};
constexpr Acceptance kRecognise{20, 16, 0.6, 28.0f};
// Smallest outline in square frame pixels, as large as a square of 24 x 24.
constexpr double kMinArea = 24.0 * 24.0;

bool Diagnostics() {
    // Read once at the first call; changing the variable later has no effect.
    static const bool on = std::getenv("QUORVEL_TRACKER_TRACE") != nullptr;
    return on;
}

}  // namespace

struct ImageTracker::Impl {
    struct Target {
        std::shared_ptr<const TargetData> data;
        TrackingStatus status = TrackingStatus::Lost;
        // Maps picture pixels to frame pixels. Holds the last reported fit and goes stale when the
        // target is lost.
        cv::Matx33d homography = cv::Matx33d::eye();
        cv::Matx33d previous = cv::Matx33d::eye();
        // True only when previous and homography come from two reports in a row, which the motion
        // estimate in Follow needs.
        bool hasPrevious = false;
    };

    CameraIntrinsics intrinsics;
    std::vector<Target> targets;
    // Handed out by reference from ProcessFrame, so a caller's view of it changes with the next
    // frame or a reset.
    std::vector<TargetPose> poses;
    FrameTimes times;
    TargetRecognizer recognizer;
    FrameFeatures features;
    int searchInterval = 5;
    long frameIndex = 0;
    long lastSearch = -1000;

    // Runs the cheap tests first and the pose solver last. The solver writes pose only on success,
    // so a refused alignment leaves it untouched.
    bool Accept(const Target& t, const Alignment& a, const Acceptance& rule, cv::Size frame, TargetPose& pose,
                const char* stage) {
        auto reject = [&](const char* why) {
            if (Diagnostics())
                std::fprintf(stderr, "frame %ld %s %s: %s (attempted %d inliers %d err %.1f)\n", frameIndex,
                             t.data->info.name.c_str(), stage, why, a.attempted, a.inliers, a.medianError);
            return false;
        };
        if (!a.ok) return reject("alignment failed");
        if (a.attempted < rule.minAttempted) return reject("too few points in view");
        if (a.inliers < rule.minInliers || a.inliers < rule.minInlierShare * a.attempted) return reject("too few agree");
        if (a.medianError > rule.maxMedianError) return reject("picture does not look alike");
        std::vector<cv::Point2d> quad;
        for (const auto& c : PictureCorners(t.data->info)) quad.push_back(Project(a.homography, c));
        if (!PlausibleQuad(quad, frame, kMinArea)) return reject("implausible outline");
        if (!SolvePose(*t.data, a.homography, a.picturePoints, a.framePoints, intrinsics, pose))
            return reject("no rigid pose");
        return true;
    }

    // Two passes: a coarse one that takes in the motion since the start homography, a fine one
    // from its result for the exact position.
    static double Moved(const TargetData& data, const cv::Matx33d& a, const cv::Matx33d& b) {
        // Takes the largest corner shift, not the mean, so that one corner still swinging keeps
        // the fine passes going.
        double moved = 0;
        for (const auto& c : PictureCorners(data.info)) moved = std::max(moved, cv::norm(Project(a, c) - Project(b, c)));
        return moved;
    }

    // Windows and pyramid shrink with the print: on a small print a large window would mostly
    // see what lies around it.
    Alignment Align(const TargetData& data, const cv::Mat& frame, const cv::Matx33d& start, int coarseLevels) {
        std::vector<cv::Point2d> quad;
        for (const auto& c : PictureCorners(data.info)) quad.push_back(Project(start, c));
        double shortSide = 1e18;
        for (int i = 0; i < 4; ++i) shortSide = std::min(shortSide, cv::norm(quad[std::size_t((i + 1) % 4)] - quad[std::size_t(i)]));
        // Setting the lowest bit makes the window odd, so it has a centre pixel: a short side of
        // 40 gives 10, then 11.
        const int window = std::clamp(int(shortSide / 4) | 1, 7, 15);
        // A level is added while the halved side still spans two windows. With a window of 15, a
        // side of 100 gives one level (50 fits, 25 does not) and a side of 240 gives three.
        int levels = 0;
        while (levels < coarseLevels && (shortSide / double(1 << (levels + 1))) >= 2.0 * window) ++levels;
        Alignment coarse = AlignTarget(data, frame, start, levels, window);
        if (!coarse.ok) return coarse;
        Alignment best = coarse;
        // Fine passes from the result until the corners settle. None when the coarse pass found
        // the print where the start put it: the picture was then already warped right.
        if (Moved(data, start, coarse.homography) < 0.5) return coarse;
        // At most three passes, each starting from the best fit so far. If one fails, the earlier
        // fit is kept rather than the whole alignment given up.
        for (int pass = 0; pass < 3; ++pass) {
            Alignment fine = AlignTarget(data, frame, best.homography, std::min(levels, 1), std::min(window, 11));
            if (!fine.ok) break;
            const double moved = Moved(data, best.homography, fine.homography);
            best = std::move(fine);
            if (moved < 1.0) break;
        }
        return best;
    }

    void Report(Target& t, int index, TrackingStatus status, const cv::Matx33d& h, TargetPose& pose) {
        // The order matters: previous must take the old homography and hasPrevious must see the
        // old status before both are overwritten below.
        t.previous = t.homography;
        t.hasPrevious = IsFound(t.status);
        t.homography = h;
        t.status = status;
        pose.targetIndex = index;
        pose.target = t.data->info.name;
        pose.status = status;
        poses.push_back(pose);
    }

    void Lose(Target& t) {
        t.status = TrackingStatus::Lost;
        t.hasPrevious = false;
    }

    void Follow(int index, const cv::Mat& frame) {
        Target& t = targets[std::size_t(index)];
        // Constant motion in the frame: the change of the last step applied once more.
        cv::Matx33d start = t.homography;
        // The first product is the frame-to-frame motion, which is then applied to the latest
        // homography. For a print that slid from x = 100 to x = 110, the start is 110 - 100 + 110
        // = 120.
        if (t.hasPrevious) start = t.homography * t.previous.inv() * t.homography;
        Alignment a = Align(*t.data, frame, start, 3);
        TargetPose pose;
        bool ok = Accept(t, a, kFollow, frame.size(), pose, "follow");
        // The prediction overshoots when the print stops or turns back, so the last pose itself is
        // tried as well. Without a previous one the first try already started there.
        if (!ok && t.hasPrevious) {
            a = Align(*t.data, frame, t.homography, 3);
            ok = Accept(t, a, kFollow, frame.size(), pose, "follow again");
        }
        if (!ok) {
            Lose(t);
            return;
        }
        // With less than half of the tracking points inside the frame, the pose rests on a part of
        // the print and is marked as extended.
        Report(t, index, a.visibleShare < 0.5 ? TrackingStatus::ExtendedTracked : TrackingStatus::Tracked,
               a.homography, pose);
    }

    void Search(const cv::Mat& frame) {
        auto t0 = Clock::now();
        // Features are computed once per frame and shared by the lost targets in the loop below.
        recognizer.Describe(frame, features);
        times.detectMs += MsSince(t0);
        times.detectionRan = true;
        lastSearch = frameIndex;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            Target& t = targets[i];
            // Includes targets that Follow has just confirmed in this frame; looking at them again
            // would report them twice.
            if (IsFound(t.status)) continue;
            cv::Matx33d h;
            int inliers = 0;
            double fit = 0;
            if (!recognizer.Recognise(*t.data, features, h, inliers, times.matchMs, fit)) {
                // The fitting time is added on each way out of the loop body, so failed attempts
                // count in poseMs too.
                times.poseMs += fit;
                continue;
            }
            auto t1 = Clock::now();
            // A first homography that cannot be a print seen by a camera is not worth aligning.
            std::vector<cv::Point2d> quad;
            for (const auto& c : PictureCorners(t.data->info)) quad.push_back(Project(h, c));
            if (!PlausibleQuad(quad, frame.size(), kMinArea)) {
                times.poseMs += fit + MsSince(t1);
                continue;
            }
            // The start was measured in this same frame, so there is no motion to bridge and fewer
            // coarse levels are allowed than in Follow.
            Alignment a = Align(*t.data, frame, h, 2);
            TargetPose pose;
            if (Accept(t, a, kRecognise, frame.size(), pose, "recognise")) {
                t.hasPrevious = false;
                Report(t, int(i), TrackingStatus::Detected, a.homography, pose);
                // A homography from before the loss says nothing about the present motion, so the
                // next Follow must start from this pose alone.
                t.hasPrevious = false;
            }
            times.poseMs += fit + MsSince(t1);
        }
    }
};

ImageTracker::ImageTracker(CameraIntrinsics intrinsics) : impl_(std::make_unique<Impl>()) {
    impl_->intrinsics = intrinsics;
}
ImageTracker::~ImageTracker() = default;

void ImageTracker::SetIntrinsics(CameraIntrinsics intrinsics) { impl_->intrinsics = intrinsics; }
CameraIntrinsics ImageTracker::Intrinsics() const { return impl_->intrinsics; }

void ImageTracker::Activate(const TargetDataset& dataset) {
    for (const auto& data : dataset.Targets()) {
        bool known = false;
        // Names are the identity here: a second target of the same name is skipped even when its
        // picture differs. New entries start as Lost.
        for (const auto& t : impl_->targets) known = known || t.data->info.name == data->info.name;
        if (!known) impl_->targets.push_back(Impl::Target{data});
    }
}

void ImageTracker::DeactivateAll() {
    // Indices given out before this no longer refer to anything.
    impl_->targets.clear();
    impl_->poses.clear();
}

int ImageTracker::TargetCount() const { return int(impl_->targets.size()); }

TargetInfo ImageTracker::Target(int index) const {
    if (index < 0 || index >= TargetCount()) return {};
    return impl_->targets[std::size_t(index)].data->info;
}

TrackingStatus ImageTracker::Status(int index) const {
    if (index < 0 || index >= TargetCount()) return TrackingStatus::Lost;
    return impl_->targets[std::size_t(index)].status;
}

const FrameTimes& ImageTracker::LastTimes() const { return impl_->times; }

// Values below 1 become 1, which means a search in every frame with a lost target.
void ImageTracker::SetSearchInterval(int frames) { impl_->searchInterval = std::max(1, frames); }

// Keeps the targets, the intrinsics and the frame count; only what was learned from frames goes.
void ImageTracker::Reset() {
    for (auto& t : impl_->targets) impl_->Lose(t);
    impl_->poses.clear();
    impl_->lastSearch = -1000;
}

const std::vector<TargetPose>& ImageTracker::ProcessFrame(const GrayView& view) {
    Impl& m = *impl_;
    const auto start = Clock::now();
    m.times = FrameTimes{};
    m.poses.clear();
    ++m.frameIndex;
    // An unusable frame breaks the chain of poses, so followed targets are dropped and have to be
    // recognised anew.
    if (!view.pixels || view.width < 32 || view.height < 32 || view.stride < view.width) {
        Reset();
        m.times.totalMs = MsSince(start);
        return m.poses;
    }
    const cv::Mat frame = WrapGray(view);
    bool anyFound = false, anyLost = false;
    const auto t0 = Clock::now();
    for (int i = 0; i < TargetCount(); ++i) {
        if (IsFound(m.targets[std::size_t(i)].status)) m.Follow(i, frame);
        // The status is read again because Follow may just have lost the target; it can then be
        // searched for in this same frame.
        if (IsFound(m.targets[std::size_t(i)].status)) anyFound = true;
        else anyLost = true;
    }
    m.times.trackMs = MsSince(t0);
    // With an interval of 5 and the last search in frame 10, a lost target waits until frame 15
    // while another is followed. With none followed, the search runs at once.
    if (anyLost && (!anyFound || m.frameIndex - m.lastSearch >= m.searchInterval)) m.Search(frame);
    // Search adds its poses after the followed ones: with target 2 followed and target 0 just
    // found, the list would read 2, 0.
    std::sort(m.poses.begin(), m.poses.end(),
              [](const TargetPose& a, const TargetPose& b) { return a.targetIndex < b.targetIndex; });
    m.times.totalMs = MsSince(start);
    return m.poses;
}

}  // namespace Engine::Tracking
