/*
 * Builds a tracking target from a grey picture, rates how well it will track and puts it into a
 * dataset. AddTarget checks its input first, then stores a picture of limited size, finds features
 * on a scaled copy, maps them back to full picture pixels and prepares the tracking levels. Rate
 * reads those features and levels, so it has to come last before the target is handed over. A
 * refused picture leaves the dataset as it was.
 */
#include "platform/tracking/DatasetBuilder.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/tracking/cv/FeatureSettings.h"
#include "platform/tracking/cv/TargetData.h"

namespace Engine::Tracking {

namespace {

bool Fail(std::string* error, const std::string& text) {
    Log::Error("Dataset builder: " + text);
    if (error) *error = text;
    return false;
}

std::string Percent(double share) { return std::to_string(int(std::lround(share * 100))) + "%"; }

// Needs the keypoints in full picture pixels, one descriptor row per keypoint, and the tracking
// levels in place. Fills s from three measures: number, spread and likeness of the features.
void Rate(const TargetData& t, Suitability& s) {
    s.name = t.info.name;
    s.featureCount = int(t.keypoints.size());
    constexpr int gx = 8, gy = 6;
    int cells[gx * gy] = {};
    for (const auto& k : t.keypoints) {
        // In a picture 640 wide, x = 200 falls into column 200 * 8 / 640 = 2. The clamp keeps a
        // point on the very border inside the array.
        int cx = std::clamp(int(k.pt.x * gx / t.info.widthPx), 0, gx - 1);
        int cy = std::clamp(int(k.pt.y * gy / t.info.heightPx), 0, gy - 1);
        ++cells[cy * gx + cx];
    }
    int covered = 0;
    // One or two stray features do not make a cell covered. With 36 of the 48 cells holding three
    // or more, the spread is 0.75.
    for (int c : cells) covered += c >= 3 ? 1 : 0;
    s.spread = double(covered) / (gx * gy);

    // A feature is repetitive when another one, elsewhere in the picture, looks nearly the same:
    // it cannot be told apart when matched against a frame.
    int twins = 0;
    if (t.keypoints.size() > 2) {
        cv::BFMatcher matcher(cv::NORM_HAMMING);
        std::vector<std::vector<cv::DMatch>> near;
        // Six neighbours are asked for because the picture is matched with itself: one is normally
        // the feature itself, and others may be the same spot found at another scale.
        matcher.knnMatch(t.descriptors, t.descriptors, near, 6);
        const float apart = 0.03f * float(std::max(t.info.widthPx, t.info.heightPx));
        for (std::size_t i = 0; i < near.size(); ++i) {
            for (const auto& m : near[i]) {
                if (m.trainIdx == int(i)) continue;
                const auto d = t.keypoints[i].pt - t.keypoints[std::size_t(m.trainIdx)].pt;
                if (std::hypot(d.x, d.y) < apart) continue;
                // Neighbours come nearest first, so the first one far enough away decides and the
                // rest are skipped. A feature thus counts at most once.
                if (m.distance < 32) ++twins;
                break;
            }
        }
    }
    s.repetitiveness = s.featureCount ? double(twins) / s.featureCount : 0.0;
    int points = t.levels.empty() ? 0 : int(t.levels.front().points.size());

    // Example: 450 features, spread 0.6 and repetitiveness 0.1 give 0.75 * 0.75 * 0.8 = 0.45,
    // which rounds to 2 stars. The factors multiply, so one bad measure cannot be made up for by
    // the others.
    const double countScore = std::min(1.0, s.featureCount / 600.0);
    const double score = countScore * std::min(1.0, s.spread / 0.8) * std::max(0.0, 1.0 - 2.0 * s.repetitiveness);
    s.stars = s.featureCount < 40 ? 0 : std::clamp(int(std::lround(5.0 * score)), 1, 5);
    if (s.featureCount < 300)
        s.warnings.push_back("few features (" + std::to_string(s.featureCount) +
                             "): the picture will be hard to recognise, above all when small or blurred");
    if (s.spread < 0.6)
        s.warnings.push_back("features cover only " + Percent(s.spread) +
                             " of the picture: poses get unsteady when that part is hidden or out of view");
    if (s.repetitiveness > 0.15)
        s.warnings.push_back(Percent(s.repetitiveness) +
                             " of the features repeat elsewhere in the picture: recognition may fail or jump");
    if (points < 30)
        s.warnings.push_back("few corners to follow (" + std::to_string(points) + "): tracking will be lost easily");
}

}  // namespace

bool AddTarget(TargetDataset& dataset, const std::string& name, const GrayView& view, double widthM,
               Suitability* rating, std::string* error) {
    if (!view.pixels || view.width < 16 || view.height < 16) return Fail(error, "picture of '" + name + "' is empty");
    if (!(widthM > 0) || !std::isfinite(widthM)) return Fail(error, "printed width of '" + name + "' must be positive");
    if (name.empty()) return Fail(error, "a target needs a name");
    if (dataset.Find(name) >= 0) return Fail(error, "target '" + name + "' is already in the dataset");

    auto t = std::make_shared<TargetData>();
    t->info.name = name;
    t->info.widthPx = view.width;
    t->info.heightPx = view.height;
    t->info.widthM = widthM;
    // Pixels are taken as square: a picture of 800 x 600 printed 0.2 m wide is 0.15 m high.
    t->info.heightM = widthM * view.height / view.width;
    const cv::Mat picture = WrapGray(view);
    const int longSide = std::max(view.width, view.height);
    if (longSide > kStoredPictureSide) {
        const double f = double(kStoredPictureSide) / longSide;
        cv::resize(picture, t->picture, cv::Size(), f, f, cv::INTER_AREA);
    } else {
        // A deep copy, so that the target does not depend on the caller's pixels after this call.
        t->picture = picture.clone();
    }
    t->pictureScale = double(t->picture.cols) / view.width;

    // Recognition features at every scale a frame may show the picture at: ORB's own pyramid from
    // a base of kFeatureBaseSide pixels down to about a fifth of it; orientations make them
    // independent of the picture's turn in the frame.
    cv::Mat base;
    // Capped at 1, so a small picture is never enlarged.
    const double f = std::min(1.0, double(kFeatureBaseSide) / longSide);
    cv::resize(picture, base, cv::Size(), f, f, cv::INTER_AREA);
    auto orb = cv::ORB::create(kTargetFeatures, kFeatureScaleFactor, kTargetFeatureLevels, kFeatureEdge, 0, 2,
                               cv::ORB::HARRIS_SCORE, kFeaturePatch, kTargetFastThreshold);
    orb->detectAndCompute(base, cv::noArray(), t->keypoints, t->descriptors);
    const float back = float(view.width) / float(base.cols);
    for (auto& k : t->keypoints) {
        // Scaled about pixel centres, which lie at whole numbers: with back = 2, x = 10 becomes
        // 10.5 * 2 - 0.5 = 20.5, not 20.
        k.pt.x = (k.pt.x + 0.5f) * back - 0.5f;
        k.pt.y = (k.pt.y + 0.5f) * back - 0.5f;
        k.size *= back;
    }
    t->info.featureCount = int(t->keypoints.size());
    PrepareTrackingLevels(*t);

    Suitability s;
    Rate(*t, s);
    for (const auto& w : s.warnings) Log::Warning("Target '" + name + "': " + w);
    if (rating) *rating = s;
    // A poor rating only warns; the target is added even with 0 stars.
    dataset.Add(std::move(t));
    return true;
}

bool AddTargetFromFile(TargetDataset& dataset, const std::string& imagePath, double widthM, Suitability* rating,
                       std::string* error) {
    cv::Mat gray = cv::imread(imagePath, cv::IMREAD_GRAYSCALE);
    if (gray.empty()) return Fail(error, "cannot read the picture " + imagePath);
    // Borrows the pixels of gray, which lives until AddTarget returns. The name is the bare stem,
    // so "a/lion.png" and "b/lion.jpg" clash and the second is refused.
    GrayView view{gray.cols, gray.rows, int(gray.step), gray.data};
    return AddTarget(dataset, std::filesystem::path(imagePath).stem().string(), view, widthM, rating, error);
}

}  // namespace Engine::Tracking
