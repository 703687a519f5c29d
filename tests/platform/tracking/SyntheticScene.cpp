/*
 * Draws test pictures and renders them into camera frames whose exact geometry is known. The
 * picture functions supply the prints, the scene keeps them with their widths and a cluttered
 * background made once, and LookAt builds a pose for one of them. Homography turns such a pose
 * into a mapping from picture to frame pixels; Render and Corners both go through it, so the image
 * and the truth agree. CornerError then measures a reported pose against those corners. Random
 * draws come from generators with computed seeds, so a run can be repeated.
 */
#include "SyntheticScene.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <string>

namespace TrackingTest {

namespace {

// Callers draw the index with a literal 16, the number of words here, so the two must change
// together.
const char* kWords[] = {"portail", "cloture", "lames", "aluminium", "sur mesure", "garde-corps", "EUR", "teinte",
                        "modele", "coulissant", "battant", "ajoure", "plein", "claustra", "pose", "devis"};

// Draws from the caller's generator and moves it on, so adding, removing or reordering a draw
// changes everything drawn afterwards for the same seed. Sizes scale with the image, and later
// shapes cover earlier ones.
void Clutter(cv::Mat& img, cv::RNG& rng, int shapes) {
    for (int i = 0; i < shapes; ++i) {
        const cv::Scalar c(rng.uniform(0, 256));
        const cv::Point p(rng.uniform(0, img.cols), rng.uniform(0, img.rows));
        switch (rng.uniform(0, 4)) {
            case 0:
                cv::rectangle(img, p, p + cv::Point(rng.uniform(5, img.cols / 6), rng.uniform(5, img.rows / 6)), c,
                              rng.uniform(0, 2) ? cv::FILLED : 2);
                break;
            case 1: cv::circle(img, p, rng.uniform(3, img.cols / 12), c, rng.uniform(0, 2) ? cv::FILLED : 2); break;
            case 2: cv::line(img, p, {rng.uniform(0, img.cols), rng.uniform(0, img.rows)}, c, rng.uniform(1, 4)); break;
            default:
                cv::putText(img, kWords[rng.uniform(0, 16)], p, rng.uniform(0, 4), rng.uniform(0.5, 2.0), c,
                            rng.uniform(1, 3), cv::LINE_AA);
        }
    }
}

}  // namespace

cv::Mat RichPicture(int seed, cv::Size size) {
    cv::RNG rng{std::uint64_t(seed) * 7919u + 17u};
    cv::Mat img(size, CV_8UC1);
    // The brightness rises from 90 in the top row to almost 190 in the bottom one, so areas the
    // clutter misses are not one flat grey.
    for (int y = 0; y < size.height; ++y)
        img.row(y).setTo(cv::Scalar(90 + 100.0 * y / size.height));
    Clutter(img, rng, 160);
    // These lines go on last and in dark grey (0 to 59), so the clutter does not cover them.
    for (int i = 0; i < 12; ++i)
        cv::putText(img, kWords[rng.uniform(0, 16)] + std::string(" ") + std::to_string(rng.uniform(100, 9999)),
                    {rng.uniform(0, size.width * 2 / 3), rng.uniform(20, size.height)}, cv::FONT_HERSHEY_SIMPLEX,
                    rng.uniform(0.6, 1.4), cv::Scalar(rng.uniform(0, 60)), 2, cv::LINE_AA);
    return img;
}

// One disc and one word on even grey. At the default size the disc has radius 566 / 8 = 70 and its
// centre at (200, 188).
cv::Mat PlainPicture(cv::Size size) {
    cv::Mat img(size, CV_8UC1, cv::Scalar(215));
    cv::circle(img, {size.width / 4, size.height / 3}, size.height / 8, cv::Scalar(60), cv::FILLED, cv::LINE_AA);
    cv::putText(img, "Vernolt", {size.width / 2 - 60, size.height / 3 + 20}, cv::FONT_HERSHEY_DUPLEX, 1.6,
                cv::Scalar(40), 2, cv::LINE_AA);
    return img;
}

cv::Mat TiledPicture(cv::Size size) {
    cv::Mat tile(40, 40, CV_8UC1, cv::Scalar(200));
    cv::rectangle(tile, {4, 4}, {22, 22}, cv::Scalar(40), cv::FILLED);
    cv::circle(tile, {30, 30}, 6, cv::Scalar(90), cv::FILLED, cv::LINE_AA);
    cv::Mat img(size, CV_8UC1);
    for (int y = 0; y < size.height; y += 40)
        for (int x = 0; x < size.width; x += 40) {
            // Tiles are cut at the right and bottom edge, since a region reaching outside the
            // image makes OpenCV throw. At 800 x 566 the last row starts at 560 and is 6 pixels
            // high.
            cv::Rect r(x, y, std::min(40, size.width - x), std::min(40, size.height - y));
            tile(cv::Rect(0, 0, r.width, r.height)).copyTo(img(r));
        }
    return img;
}

// Pictures and widths are matched by index, and Placement::target indexes both without a check, so
// the lists need equal lengths. The background has the size of the final frame.
SyntheticScene::SyntheticScene(std::vector<cv::Mat> pictures, std::vector<double> widthsM, int seed)
    : pictures_(std::move(pictures)), widths_(std::move(widthsM)) {
    cv::RNG rng{std::uint64_t(seed)};
    background_.create(480, 640, CV_8UC1);
    background_.setTo(cv::Scalar(120));
    Clutter(background_, rng, 220);
    cv::GaussianBlur(background_, background_, cv::Size(3, 3), 0.8);
}

cv::Matx33d SyntheticScene::Homography(const Placement& p) const {
    const cv::Mat& pic = pictures_[std::size_t(p.target)];
    // The height in metres follows from the picture's shape, so picture pixels are square on the
    // print.
    const double W = pic.cols, H = pic.rows, w = widths_[std::size_t(p.target)], h = w * H / W;
    // Maps picture pixels to metres with the origin in the print's centre. With W = 800 and w =
    // 0.3, pixel 399.5 lands on 0 and the outer edge at -0.5 on -0.15.
    const cv::Matx33d A(w / W, 0, -(W - 1) / 2 * w / W, 0, h / H, -(H - 1) / 2 * h / H, 0, 0, 1);
    cv::Matx33d R;
    cv::Rodrigues(p.rvec, R);
    // The print lies in the plane z = 0, so the third column of R drops out and the translation
    // takes its place.
    const cv::Matx33d Rt(R(0, 0), R(0, 1), p.tvec[0], R(1, 0), R(1, 1), p.tvec[1], R(2, 0), R(2, 1), p.tvec[2]);
    const auto k = Intrinsics();
    const cv::Matx33d K(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    cv::Matx33d Hm = K * Rt * A;
    // A homography is defined only up to scale; this fixes its last element to 1.
    return Hm * (1.0 / Hm(2, 2));
}

std::vector<cv::Point2d> SyntheticScene::Corners(const Placement& p) const {
    const cv::Mat& pic = pictures_[std::size_t(p.target)];
    const cv::Matx33d h = Homography(p);
    std::vector<cv::Point2d> out;
    // Pixel centres sit at whole numbers, so the print's outer edge runs half a pixel beyond the
    // first and last centres.
    for (cv::Point2d c : {cv::Point2d(-0.5, -0.5), cv::Point2d(pic.cols - 0.5, -0.5),
                          cv::Point2d(pic.cols - 0.5, pic.rows - 0.5), cv::Point2d(-0.5, pic.rows - 0.5)}) {
        const cv::Vec3d v = h * cv::Vec3d(c.x, c.y, 1);
        out.emplace_back(v[0] / v[2], v[1] / v[2]);
    }
    return out;
}

cv::Mat SyntheticScene::Render(const std::vector<Placement>& placed, const Conditions& c) const {
    // Twice the resolution, then averaged down: edges as a camera sees them.
    constexpr int ss = 2;
    cv::Mat big;
    cv::resize(background_, big, cv::Size(), ss, ss, cv::INTER_LINEAR);
    // Frame pixel x covers big pixels 2x and 2x + 1, whose centre is 2x + 0.5. Without that half
    // pixel the render would be shifted against Corners.
    const cv::Matx33d up(ss, 0, 0.5 * (ss - 1), 0, ss, 0.5 * (ss - 1), 0, 0, 1);
    // Prints are drawn in list order, so a later one covers an earlier one where they overlap.
    for (const auto& p : placed) {
        const cv::Mat& pic = pictures_[std::size_t(p.target)];
        const cv::Matx33d h = up * Homography(p);
        cv::Mat warped, mask;
        cv::warpPerspective(pic, warped, cv::Mat(h), big.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        // The warp fills the area outside the print with black, which a dark picture pixel could
        // equal. Warping a white sheet the same way tells the two apart.
        cv::warpPerspective(cv::Mat(pic.size(), CV_8UC1, cv::Scalar(255)), mask, cv::Mat(h), big.size(),
                            cv::INTER_NEAREST, cv::BORDER_CONSTANT);
        warped.copyTo(big, mask);
    }
    cv::Mat frame;
    cv::resize(big, frame, cv::Size(640, 480), 0, 0, cv::INTER_AREA);
    // The occluder goes in before the blur and the gain, so both act on it like on the rest of the
    // frame.
    if (!c.occluder.empty()) {
        cv::ellipse(frame, (c.occluder.tl() + c.occluder.br()) / 2, c.occluder.size() / 2, 20, 0, 360,
                    cv::Scalar(70), cv::FILLED, cv::LINE_AA);
    }
    if (c.blurPx > 1) {
        // Rounded up to an odd size so that the kernel has a middle pixel: a blur of 3.2 gives 4,
        // then 5.
        const int n = int(std::ceil(c.blurPx)) | 1;
        cv::Mat k(n, n, CV_32F, cv::Scalar(0));
        const double a = c.blurAngleDeg * CV_PI / 180;
        // Drawn with 4 bits of sub-pixel precision, centred on the kernel's anchor pixel.
        const double m = (n - 1) / 2.0, hx = 0.5 * c.blurPx * std::cos(a), hy = 0.5 * c.blurPx * std::sin(a);
        cv::line(k, cv::Point(int(std::lround((m - hx) * 16)), int(std::lround((m - hy) * 16))),
                 cv::Point(int(std::lround((m + hx) * 16)), int(std::lround((m + hy) * 16))), cv::Scalar(1.0), 1,
                 cv::LINE_AA, 4);
        // Weights that sum to 1 keep the overall brightness.
        k /= cv::sum(k)[0];
        cv::filter2D(frame, frame, -1, k);
    }
    cv::GaussianBlur(frame, frame, cv::Size(0, 0), 0.5);
    cv::Mat f;
    // Gain and noise are applied in floating point, so values below 0 or above 255 are not clipped
    // until the conversion back to 8 bits.
    frame.convertTo(f, CV_32F, c.gain);
    if (c.noiseSigma > 0) {
        cv::Mat noise(f.size(), CV_32F);
        // The seed depends on gain and blur only, so frames with equal values of both get the same
        // noise pattern.
        cv::RNG rng(std::uint64_t(c.gain * 1000 + c.blurPx * 10));
        rng.fill(noise, cv::RNG::NORMAL, 0, c.noiseSigma);
        f += noise;
    }
    f.convertTo(frame, CV_8U);
    return frame;
}

// The view points into the frame, which the caller must keep alive while using it.
Engine::Tracking::GrayView SyntheticScene::View(const cv::Mat& frame) const {
    return {frame.cols, frame.rows, int(frame.step), frame.data};
}

// The rotation turns the print about its own centre, so the centre stays at (dx, dy, distance).
// With dx = 0.1 and distance 0.5 it appears at x = 320 + 600 * 0.1 / 0.5 = 440.
Placement LookAt(int target, double distance, double spinDeg, double tiltDeg, double dx, double dy) {
    // Spin about the print's normal first, then tilt about the camera's x axis.
    const double s = spinDeg * CV_PI / 180, t = tiltDeg * CV_PI / 180;
    const cv::Matx33d spin(std::cos(s), -std::sin(s), 0, std::sin(s), std::cos(s), 0, 0, 0, 1);
    const cv::Matx33d tilt(1, 0, 0, 0, std::cos(t), -std::sin(t), 0, std::sin(t), std::cos(t));
    cv::Vec3d rvec;
    cv::Rodrigues(tilt * spin, rvec);
    return {target, rvec, {dx, dy, distance}};
}

// Expects x and y interleaved and the corners in the order Corners returns them; the truth needs
// at least four points. One corner off by (3, 4) and the others exact gives 5 / 4 = 1.25.
double CornerError(const std::vector<cv::Point2d>& truth, const double corners[8]) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += std::hypot(truth[std::size_t(i)].x - corners[2 * i], truth[std::size_t(i)].y - corners[2 * i + 1]);
    return sum / 4;
}

}  // namespace TrackingTest
