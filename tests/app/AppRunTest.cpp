// Runs the built program the way the README's run command does, headless: frame budgets,
// screenshots (decoded and looked at), and a machine without any OpenGL driver.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "Look.h"
#include "StartScene.h"
#include "support/GlRequirement.h"
#include "platform/resources/ImageCodec.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;
using AppTest::RunApp;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using TestSupport::Near;
using TestSupport::Pixel;

Pixel At(const Engine::Picture& image, int x, int yFromTop) { return TestSupport::PixelFromTop(image, x, yFromTop); }

// The product's paint as lit: dark and nearly grey; sky, ground and interface are all lighter.
bool LooksLikeTheProduct(const Pixel& p) {
    const int brightest = std::max({p.r, p.g, p.b}), darkest = std::min({p.r, p.g, p.b});
    return brightest < 110 && brightest - darkest < 40;
}

class AppRun : public testing::Test {
protected:
    // Screenshots need a GL driver; without one the app still runs (see NoOpenGlDriver below) but
    // writes no picture and exits 1. So the missing picture is looked at first: skipped (or failed
    // where GL is required) when there was no context, failed otherwise. `image` stays empty
    // unless everything went well.
    void RunForScreenshot(const std::string& name, const std::string& size, ProcessResult& run, Engine::Picture& image,
                          const std::string& more = "") {
        const auto path = data_ / name;
        run = RunApp("--frames 3 --size " + size + " --screenshot " + path.string() + " --data-dir " + data_.Path().string() +
                     " " + more);
        const bool written = Contains(run.output, "Screenshot written: " + path.string()) && std::filesystem::exists(path);
        if (!written) {
            if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
            FAIL() << "no screenshot at " << path.string() << ": " << run.output;
        }
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Engine::DecodedImage decoded = Engine::ImageCodec::Decode(ReadBytes(path));
        ASSERT_TRUE(decoded.Succeeded()) << decoded.error;
        image = decoded.image;
    }

    // The middle of the picture: the gate's frame and bars.
    static void ExpectProductInTheMiddle(const Engine::Picture& image) {
        int product = 0, total = 0;
        for (int y = image.height * 7 / 18; y < image.height * 11 / 18; ++y)
            for (int x = image.width * 13 / 32; x < image.width * 19 / 32; ++x, ++total)
                product += LooksLikeTheProduct(At(image, x, y)) ? 1 : 0;
        EXPECT_GT(product, total / 10) << product << " of " << total;
    }

    TestSupport::TempDir data_;
};

TEST_F(AppRun, HeadlessRunMakesTheAskedFramesAndExitsCleanly) {
    const ProcessResult run = RunApp("--frames 3 --data-dir " + data_.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Quorvel configurator starting (headless")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Graphics: ")) << run.output;
    EXPECT_TRUE(Contains(run.output, "stopped after 3 frames")) << run.output;
    // The preferences store lives in the persistent data folder.
    EXPECT_TRUE(std::filesystem::exists(data_ / "preferences.txt"));
}

// An asked-for screenshot that could not be written makes the exit status 1, so scripts notice.
TEST_F(AppRun, ZeroFramesExitsAtOnceWithoutTheAskedScreenshot) {
    const auto began = std::chrono::steady_clock::now();
    const ProcessResult run = RunApp("--frames 0 --screenshot " + (data_ / "never.png").string() + " --data-dir " +
                                     data_.Path().string());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "stopped after 0 frames")) << run.output;
    EXPECT_TRUE(Contains(run.output, "[E] Screenshot not written to " + (data_ / "never.png").string() + ": no frame was made"))
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(data_ / "never.png"));
    EXPECT_LT(seconds, 30.0);
}

TEST_F(AppRun, HeadlessRunWithoutAFrameBudgetStopsAfterTheDefault) {
    const ProcessResult run = RunApp("--size 64x36 --data-dir " + data_.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Nobody can close a run without a window: it ends by itself after 60 frames.
    EXPECT_TRUE(Contains(run.output, "stopped after 60 frames")) << run.output;
}

TEST_F(AppRun, UnwritableScreenshotPathExitsWithOne) {
    // A regular file where a folder should be, and a folder where the picture should be.
    TestSupport::WriteTextFile(data_ / "plain.txt", "keep");
    std::filesystem::create_directory(data_ / "folder");
    for (const char* name : {"plain.txt/shot.png", "plain.txt/more/shot.png", "folder"}) {
        SCOPED_TRACE(name);
        const std::string path = (data_ / name).string();
        const ProcessResult run = RunApp("--frames 1 --size 64x36 --screenshot " + path + " --data-dir " + data_.Path().string());
        // Without a context no picture is taken at all, so the path is never tried.
        if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(Contains(run.output, "[E] Screenshot not written to " + path + ": ")) << run.output;
        EXPECT_FALSE(Contains(run.output, "no picture of the screen")) << run.output;
        EXPECT_FALSE(Contains(run.output, "Screenshot written")) << run.output;
        EXPECT_TRUE(Contains(run.output, "stopped after 1 frames")) << run.output;
    }
    EXPECT_EQ(TestSupport::ReadTextFile(data_ / "plain.txt"), "keep");
    EXPECT_TRUE(std::filesystem::is_directory(data_ / "folder"));
    EXPECT_TRUE(std::filesystem::is_empty(data_ / "folder"));
}

TEST_F(AppRun, BadFlagExitsWithUsage) {
    const ProcessResult run = RunApp("--frames lots");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Contains(run.output, "usage: quorvel")) << run.output;
}

TEST_F(AppRun, PngScreenshotShowsTheProductAndTheBottomBar) {
    ProcessResult run;
    Engine::Picture image;
    RunForScreenshot("shot.png", "320x180", run, image);
    if (image.IsEmpty()) return;  // skipped or failed in RunForScreenshot
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 180);
    EXPECT_TRUE(Contains(run.output, "(320x180)")) << run.output;

    // The demo gate's template, built with the app, is the product shown.
    EXPECT_FALSE(Contains(run.output, "placeholder")) << run.output;
    EXPECT_FALSE(Contains(run.output, "Notice shown")) << run.output;
    ExpectProductInTheMiddle(image);
    // The top right is sky: light and blue, nothing like the product.
    const Pixel sky = At(image, 300, 15);
    EXPECT_GT(sky.b, sky.r + 20);
    EXPECT_FALSE(LooksLikeTheProduct(sky));
    // The bottom corners are the bar, beside its buttons.
    EXPECT_TRUE(Near(At(image, 3, 177), App::Look::kBar, 3));
    EXPECT_TRUE(Near(At(image, 316, 177), App::Look::kBar, 3));
}

TEST_F(AppRun, WithoutProductTemplatesAPlaceholderGateStandsIn) {
    TestSupport::TempDir emptyAssets;
    ProcessResult run;
    Engine::Picture image;
    RunForScreenshot("placeholder.png", "320x180", run, image, "--assets " + emptyAssets.Path().string());
    if (image.IsEmpty()) return;  // skipped or failed in RunForScreenshot
    EXPECT_TRUE(Contains(run.output, "showing a placeholder gate")) << run.output;
    ExpectProductInTheMiddle(image);
    // The user is told, in the notice band just above the bottom bar.
    EXPECT_TRUE(Contains(run.output, std::string("Notice shown: ") + App::StartScene::kCatalogueNotOpenNotice)) << run.output;
    const int bandRow = 180 - static_cast<int>((App::Look::kBarHeight + App::Look::kNoticeHeight / 2) * 180.0f / 1080.0f);
    EXPECT_TRUE(Near(At(image, 3, bandRow), App::Look::kNotice, 6));
}

TEST_F(AppRun, BottomBarButtonsAreLargeTouchTargets) {
    ProcessResult run;
    Engine::Picture image;
    RunForScreenshot("bar.png", "640x360", run, image);
    if (image.IsEmpty()) return;  // skipped or failed in RunForScreenshot
    // One interface unit is a third of a pixel here. Down a column through the middle button's left
    // part (clear of its caption and rounded corners), count the rows of button colour.
    const float pixelsPerUnit = 360.0f / 1080.0f;
    const int column = 320 - static_cast<int>(App::Look::kButtonWidth * pixelsPerUnit / 2) + 12;
    // The buttons wear the catalogue's button colour: the one at the bar's middle row.
    const int middle = image.height - 1 - static_cast<int>(App::Look::kBarHeight * pixelsPerUnit / 2);
    const Pixel sample = At(image, column, middle);
    const Engine::Color button(sample.r / 255.0f, sample.g / 255.0f, sample.b / 255.0f, 1.0f);
    ASSERT_FALSE(Near(sample, App::Look::kBar, 12)) << "no button at the bar's middle";
    int rows = 0;
    for (int y = 0; y < image.height; ++y) rows += Near(At(image, column, y), button, 6) ? 1 : 0;
    EXPECT_GE(rows / pixelsPerUnit, 48.0f) << rows << " rows";
    EXPECT_NEAR(rows, App::Look::kButtonHeight * pixelsPerUnit, 2.0f);
    // The buttons stand in the bar, above the bottom edge and below its top.
    EXPECT_TRUE(Near(At(image, column, image.height - 2), App::Look::kBar, 3));
}

TEST_F(AppRun, JpegScreenshotKeepsTheAskedSize) {
    ProcessResult run;
    Engine::Picture image;
    RunForScreenshot("shot.jpg", "256x144", run, image);
    if (image.IsEmpty()) return;  // skipped or failed in RunForScreenshot
    EXPECT_EQ(Engine::ImageCodec::DetectFormat(ReadBytes(data_ / "shot.jpg")), Engine::ImageFormat::Jpeg);
    EXPECT_EQ(image.width, 256);
    EXPECT_EQ(image.height, 144);
}

TEST_F(AppRun, NoOpenGlDriverStillRunsTheLoopAndReportsTheMissingScreenshot) {
    // Pointing the driver loader at an empty place leaves EGL without any driver.
    const ProcessResult run = RunApp("--frames 4 --screenshot " + (data_ / "none.png").string() + " --data-dir " +
                                         data_.Path().string(),
                                     "LIBGL_DRIVERS_PATH=/nonexistent");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "[E] Display: no OpenGL context could be made")) << run.output;
    EXPECT_TRUE(Contains(run.output, "stopped after 4 frames")) << run.output;
    EXPECT_TRUE(Contains(run.output, "[E] Screenshot not written")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(data_ / "none.png"));
}

}  // namespace
