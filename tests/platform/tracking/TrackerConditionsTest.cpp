// The tracker on rendered sequences with exact truth: motion blur, a hand over the print, light
// changes, leaving and coming back, two prints at once, and pictures that track badly. Every
// sequence checks that no wrong pose is ever reported; the found share is checked where the
// picture can be followed at all.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "SyntheticScene.h"
#include "platform/tracking/DatasetBuilder.h"
#include "platform/tracking/ImageTracker.h"

using namespace Engine::Tracking;
using namespace TrackingTest;

namespace {

struct Shot {
    std::vector<Placement> placed;
    Conditions conditions;
};

struct Outcome {
    int pairs = 0;       // (frame, target) pairs with the target at least half in view
    int correct = 0;     // of those, pose within 5 px
    int wrong = 0;       // poses more than 5 px off, or of a target not in view
    int stale = 0;       // poses while the target is wholly out of view
    double errorSum = 0;
    std::vector<bool> foundPerFrame;  // first target of the scene
};

double ShareInFrame(const std::vector<cv::Point2d>& quad) {
    std::vector<cv::Point2f> poly(quad.begin(), quad.end());
    const double total = std::abs(cv::contourArea(poly));
    std::vector<cv::Point2f> frame = {{0, 0}, {640, 0}, {640, 480}, {0, 480}}, inter;
    const double inside = total > 0 ? cv::intersectConvexConvex(poly, frame, inter) : 0;
    return total > 0 ? inside / total : 0;
}

Outcome RunShots(const SyntheticScene& scene, const TargetDataset& dataset, const std::vector<Shot>& shots) {
    ImageTracker tracker(scene.Intrinsics());
    tracker.Activate(dataset);
    Outcome o;
    for (const auto& shot : shots) {
        const cv::Mat frame = scene.Render(shot.placed, shot.conditions);
        const auto& poses = tracker.ProcessFrame(scene.View(frame));
        bool firstFound = false;
        for (const auto& pose : poses) {
            const Placement* truth = nullptr;
            for (const auto& p : shot.placed)
                if (p.target == pose.targetIndex) truth = &p;
            if (!truth) {
                ++o.wrong;
                continue;
            }
            const auto quad = scene.Corners(*truth);
            const double share = ShareInFrame(quad);
            if (share <= 0) {
                ++o.stale;
                continue;
            }
            const double err = CornerError(quad, pose.corners);
            if (err >= 5) ++o.wrong;
            if (err >= 2 && std::getenv("QUORVEL_TRACKER_TRACE")) std::printf("  frame %d error %.2f status %s inliers %d\n", int(o.foundPerFrame.size()), err, StatusName(pose.status), pose.inliers);
            if (share >= 0.5 && err < 5) {
                ++o.correct;
                o.errorSum += err;
            }
            if (!shot.placed.empty() && pose.targetIndex == shot.placed.front().target && err < 5) firstFound = true;
        }
        for (const auto& p : shot.placed)
            if (ShareInFrame(scene.Corners(p)) >= 0.5) ++o.pairs;
        o.foundPerFrame.push_back(firstFound);
    }
    return o;
}

TargetDataset Dataset(const std::vector<std::pair<std::string, cv::Mat>>& pictures, double width = 0.3) {
    TargetDataset d;
    for (const auto& [name, pic] : pictures) {
        GrayView v{pic.cols, pic.rows, int(pic.step), pic.data};
        EXPECT_TRUE(AddTarget(d, name, v, width, nullptr));
    }
    return d;
}

// A slow orbit-like sweep: spin and tilt change, distance about 0.5 m.
std::vector<Shot> Sweep(int frames, int target, const std::function<void(int, Shot&)>& adjust = {}) {
    std::vector<Shot> shots;
    for (int i = 0; i < frames; ++i) {
        Shot s;
        s.placed.push_back(LookAt(target, 0.5 + 0.1 * std::sin(i * 0.1), 15 + 3.0 * i, 15 + 10 * std::sin(i * 0.07)));
        if (adjust) adjust(i, s);
        shots.push_back(s);
    }
    return shots;
}

struct ConditionCase {
    const char* name;
    std::function<void(int, Shot&)> adjust;
    double minFoundShare;
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }


class TrackerConditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(TrackerConditions, FollowsTheRichPrintWithoutWrongPoses) {
    const cv::Mat rich = RichPicture(1);
    SyntheticScene scene({rich}, {0.3});
    const auto dataset = Dataset({{"rich", rich}});
    const auto o = RunShots(scene, dataset, Sweep(60, 0, GetParam().adjust));
    ASSERT_GT(o.pairs, 0);
    const double share = double(o.correct) / o.pairs;
    std::printf("[%s] found %d/%d, wrong %d, mean error %.2f px\n", GetParam().name, o.correct, o.pairs, o.wrong,
                o.correct ? o.errorSum / o.correct : 0.0);
    EXPECT_EQ(o.wrong, 0);
    EXPECT_GE(share, GetParam().minFoundShare);
    if (o.correct) {
        EXPECT_LT(o.errorSum / o.correct, 1.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, TrackerConditions,
    ::testing::Values(
        ConditionCase{"plain", {}, 0.98},
        ConditionCase{"fast motion with blur",
                      [](int i, Shot& s) {
                          // The print sweeps left and right by up to 40 px a frame, blurred over a
                          // quarter of that (an exposure of a quarter of the frame time).
                          const double x = 0.095 * std::sin(i * 0.35);
                          s.placed[0].tvec[0] = x;
                          s.conditions.blurPx = 0.25 * std::abs(std::cos(i * 0.35)) * 0.35 * 0.095 * 600 / 0.5;
                          s.conditions.blurAngleDeg = 0;
                      },
                      0.8},
        ConditionCase{"a hand over a third of the print",
                      [](int i, Shot& s) { s.conditions.occluder = cv::Rect(200 + 4 * i, 150, 110, 190); }, 0.9},
        ConditionCase{"light going down and up",
                      [](int i, Shot& s) { s.conditions.gain = 1.0 - 0.5 * std::sin(i * 0.1) * std::sin(i * 0.1) + (i > 40 ? 0.3 : 0); },
                      0.95}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) {
        std::string n = info.param.name;
        for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

}  // namespace

namespace {

TEST(TrackerScenes, LeavingTheViewDropsThePoseAtOnceAndComingBackFindsItWithinThreeFrames) {
    const cv::Mat rich = RichPicture(2);
    SyntheticScene scene({rich}, {0.3});
    const auto dataset = Dataset({{"rich", rich}});
    // Still, then off to the right until wholly out, away for a while, then back the same way.
    std::vector<Shot> shots;
    auto offset = [](int i) {
        if (i < 15) return 0.0;
        if (i < 30) return 0.035 * (i - 15);
        if (i < 40) return 0.6;
        if (i < 55) return 0.035 * (55 - i);
        return 0.0;
    };
    for (int i = 0; i < 65; ++i) shots.push_back(Shot{{LookAt(0, 0.5, 10, 20, offset(i))}, {}});
    const auto o = RunShots(scene, dataset, shots);
    EXPECT_EQ(o.wrong, 0);
    EXPECT_EQ(o.stale, 0);
    int firstBack = -1, firstFoundBack = -1;
    for (int i = 40; i < 65; ++i) {
        const double share = ShareInFrame(scene.Corners(shots[std::size_t(i)].placed[0]));
        if (firstBack < 0 && share >= 0.5) firstBack = i;
        if (firstFoundBack < 0 && o.foundPerFrame[std::size_t(i)]) firstFoundBack = i;
    }
    ASSERT_GE(firstBack, 0);
    ASSERT_GE(firstFoundBack, 0);
    EXPECT_LE(firstFoundBack - firstBack, 3);
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(o.foundPerFrame[std::size_t(i)]) << "frame " << i;
}

TEST(TrackerScenes, TwoPrintsAtOnceAreBothFollowed) {
    const cv::Mat a = RichPicture(3), b = RichPicture(4);
    SyntheticScene scene({a, b}, {0.2, 0.2});
    const auto dataset = Dataset({{"a", a}, {"b", b}}, 0.2);
    std::vector<Shot> shots;
    for (int i = 0; i < 40; ++i)
        shots.push_back(Shot{{LookAt(0, 0.55, 5 + i, 15, -0.12, 0.01 * std::sin(i * 0.2)),
                              LookAt(1, 0.55, -10 - i, 20, 0.12, -0.02)},
                             {}});
    const auto o = RunShots(scene, dataset, shots);
    EXPECT_EQ(o.wrong, 0);
    EXPECT_GE(o.correct, o.pairs - 4) << "both prints should be found from the first frames on";
}

struct NoPoseCase {
    const char* name;
    std::function<cv::Mat()> datasetPicture;
    std::function<std::vector<cv::Mat>()> shown;  // empty: no print in the scene
};
void PrintTo(const NoPoseCase& c, std::ostream* os) { *os << c.name; }


class TrackerRefusals : public ::testing::TestWithParam<NoPoseCase> {};

// Prints that are not in the dataset, or no print at all: never a pose.
TEST_P(TrackerRefusals, ReportsNoPose) {
    const cv::Mat target = GetParam().datasetPicture();
    auto shown = GetParam().shown();
    std::vector<double> widths(shown.size(), 0.3);
    if (shown.empty()) {
        shown.push_back(target);  // the scene needs a picture list; none is placed
        widths.push_back(0.3);
    }
    SyntheticScene scene(shown, widths, 11);
    const auto dataset = Dataset({{"target", target}});
    ImageTracker tracker(scene.Intrinsics());
    tracker.Activate(dataset);
    int poses = 0;
    for (int i = 0; i < 40; ++i) {
        std::vector<Placement> placed;
        if (!GetParam().shown().empty()) placed.push_back(LookAt(0, 0.5, 4.0 * i, 20));
        const cv::Mat frame = scene.Render(placed, {});
        poses += int(tracker.ProcessFrame(scene.View(frame)).size());
    }
    EXPECT_EQ(poses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TrackerRefusals,
    ::testing::Values(NoPoseCase{"clutter_only", [] { return RichPicture(5); }, [] { return std::vector<cv::Mat>{}; }},
                      NoPoseCase{"another_brochure", [] { return RichPicture(5); },
                                 [] { return std::vector<cv::Mat>{RichPicture(6)}; }},
                      NoPoseCase{"tiles_not_in_the_dataset", [] { return RichPicture(5); },
                                 [] { return std::vector<cv::Mat>{TiledPicture()}; }}),
    [](const ::testing::TestParamInfo<NoPoseCase>& info) { return std::string(info.param.name); });

struct PoorPictureCase {
    const char* name;
    std::function<cv::Mat()> picture;
};
void PrintTo(const PoorPictureCase& c, std::ostream* os) { *os << c.name; }


class PoorPictures : public ::testing::TestWithParam<PoorPictureCase> {};

// Pictures that track badly may be lost, but are never reported in the wrong place.
TEST_P(PoorPictures, GiveNoWrongPose) {
    const cv::Mat pic = GetParam().picture();
    SyntheticScene scene({pic}, {0.3});
    const auto dataset = Dataset({{"poor", pic}});
    const auto o = RunShots(scene, dataset, Sweep(40, 0));
    std::printf("[%s] found %d/%d, wrong %d\n", GetParam().name, o.correct, o.pairs, o.wrong);
    EXPECT_EQ(o.wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PoorPictures,
                         ::testing::Values(PoorPictureCase{"low_texture", [] { return PlainPicture(); }},
                                           PoorPictureCase{"repetitive", [] { return TiledPicture(); }}),
                         [](const ::testing::TestParamInfo<PoorPictureCase>& info) { return std::string(info.param.name); });

}  // namespace
