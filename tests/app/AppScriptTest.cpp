// Scripted runs of the built program, headless: products loaded by keyword, screenshots, taps,
// log checks, and scripts refused before the first frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppProcess.h"
#include "platform/resources/ImageCodec.h"
#include "support/Pixels.h"
#include "support/GlRequirement.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

class AppScript : public testing::Test {
protected:
    ProcessResult Run(const std::string& script, const std::string& more = "") {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 640x360 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string() + " " +
                               more);
    }
    static bool NoContext(const ProcessResult& run) { return Contains(run.output, "no OpenGL context"); }

    TestSupport::TempDir data_;
};

TEST_F(AppScript, BadScriptStopsBeforeTheFirstFrameWithFileLineAndReason) {
    const ProcessResult run = Run("frames 1\n# fine\nscreenshot\nframes 1\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(Contains(run.output, (data_ / "script.txt").string() + ":3: screenshot needs a path")) << run.output;
    EXPECT_FALSE(Contains(run.output, "configurator starting")) << run.output;

    const ProcessResult unknown = Run("frames 1\nfly away\n");
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_TRUE(Contains(unknown.output, ":2: unknown command 'fly'")) << unknown.output;
}

TEST_F(AppScript, LoadsProductsByKeywordAndEndsWithTheScript) {
    const std::string shot = (data_ / "volet persienne.png").string();
    const ProcessResult run = Run(
        "product VoletPersienne\n"
        "wait-idle\n"
        "log Product shown: VoletPersienne\n"
        "screenshot " + shot + "\n"
        "product GardeCorpsVerre\n"
        "wait-idle\n"
        "log Product shown: GardeCorpsVerre\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Script done: ")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Screenshot written: " + shot + " (640x360)")) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The texture rows arrived before the script was idle.
    EXPECT_TRUE(Contains(run.output, "Texture rows: ")) << run.output;
    EXPECT_FALSE(Contains(run.output, "[E]")) << run.output;
}

TEST_F(AppScript, ALogPatternNotSeenFailsTheRun) {
    const ProcessResult run = Run("frames 2\nlog Product shown: Nowhere\nframes 500\n");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "Script failed: " + (data_ / "script.txt").string() + ":2: no log line so far contains \"Product shown: Nowhere\""))
        << run.output;
    // The run stops at the failure.
    EXPECT_FALSE(Contains(run.output, "after 50")) << run.output;
}

TEST_F(AppScript, AKeywordTheCatalogueDoesNotKnowShowsNothingAndSaysSo) {
    const ProcessResult run = Run("product PortailInconnu\nwait-idle\nlog not loaded\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "[E] Product PortailInconnu not loaded: the catalogue has no template for it")) << run.output;
}

TEST_F(AppScript, WithoutACatalogueThePlaceholderStandsIn) {
    TestSupport::TempDir emptyAssets;
    const ProcessResult run = Run("wait-idle\nlog showing a placeholder gate\n", "--assets " + emptyAssets.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "[E] The catalogue catalogue.db cannot be opened: showing a placeholder gate")) << run.output;
}

TEST_F(AppScript, ATapOnTheCaptureButtonWritesACapture) {
    // The "Capture" button is in the bar of the workspace, which a new project opens.
    const ProcessResult run = Run("project-new Essai\nwait-idle\ntap-text Capture\nframes 2\ndrag 700 150 900 160 4\nkey Escape\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t captures = 0;
    if (std::filesystem::exists(data_ / "Captures"))
        for (const auto& entry : std::filesystem::directory_iterator(data_ / "Captures")) captures += entry.path().extension() == ".png";
    EXPECT_EQ(captures, 1u) << run.output;
}

TEST_F(AppScript, ASelectedColourIsRecordedAndShownAndAnUnknownOneIsRefused) {
    const std::string before = (data_ / "before.png").string(), after = (data_ / "after.png").string();
    // In the workspace, which a new project opens.
    const ProcessResult run = Run(
        "project-new Essai\n"
        "product PortailLisse\n"
        "wait-idle\n"
        "screenshot " + before + "\n"
        "select toles tap_2s18mm\n"
        "select coloris RAL6005\n"
        "select coloris RAL0000\n"
        "selections\n"
        "log Selection coloris = RAL6005\n"
        "log Selection toles = tap_2s18mm\n"
        "screenshot " + after + "\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "[W] Selection not applied: coloris RAL0000")) << run.output;
    EXPECT_FALSE(Contains(run.output, "[E]")) << run.output;
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Engine::ImageCodec::Decode(bytes).image;
    };
    const Engine::Picture shotBefore = read(before), shotAfter = read(after);
    ASSERT_EQ(shotAfter.width, 640);
    // The left leaf's sheet, right of the project panel: grey before, moss green (RAL 6005) after.
    int greyBefore = 0, greenAfter = 0, total = 0;
    for (int y = 150; y < 210; y += 4)
        for (int x = 204; x < 280; x += 4, ++total) {
            const TestSupport::Pixel p = TestSupport::PixelFromTop(shotBefore, x, y), q = TestSupport::PixelFromTop(shotAfter, x, y);
            greyBefore += std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 ? 1 : 0;
            greenAfter += q.g > q.r + 15 && q.g > q.b ? 1 : 0;
        }
    EXPECT_GT(greyBefore, total * 9 / 10) << greyBefore << " of " << total;
    EXPECT_GT(greenAfter, total * 9 / 10) << greenAfter << " of " << total;
}

}  // namespace
