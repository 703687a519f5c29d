// Scripted runs of the built program, headless: products loaded by keyword, screenshots, taps,
// log checks, and scripts refused before the first frame.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(AppScript, ATapOnTheCaptureButtonShowsThePreviewAndKeepingItWritesACapture) {
    // The "Capture" button is in the bar of the workspace, which a new project opens; the
    // preview's "Enregistrer" stands left of the middle, just above the bar.
    const ProcessResult run = Run("project-new Essai\nwait-idle\ntap-text Capture\nframes 8\nlog Read screenshot pixels\ntap 200 295\n"
                                  "frames 3\ndrag 700 150 900 160 4\nkey Escape\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // With the project open, the capture goes into the project's capture folder.
    const auto folder = data_ / "Projects" / "Essai" / "scr";
    std::size_t captures = 0;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder)) captures += entry.path().extension() == ".jpg";
    EXPECT_EQ(captures, 1u) << run.output;
    EXPECT_TRUE(Contains(run.output, "Screenshot kept: " + folder.string() + "/scr_")) << run.output;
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
        for (int x = 300; x < 376; x += 4, ++total) {
            const TestSupport::Pixel p = TestSupport::PixelFromTop(shotBefore, x, y), q = TestSupport::PixelFromTop(shotAfter, x, y);
            greyBefore += std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 ? 1 : 0;
            greenAfter += q.g > q.r + 15 && q.g > q.b ? 1 : 0;
        }
    EXPECT_GT(greyBefore, total * 9 / 10) << greyBefore << " of " << total;
    EXPECT_GT(greenAfter, total * 9 / 10) << greenAfter << " of " << total;
}

// A fetched file is kept in the data folder's Downloads (byte for byte, whatever the name's
// blanks); a fetch that fails stops the run, and a name that would leave the folder is refused
// before the first frame.
TEST_F(AppScript, DownloadKeepsTheFetchedFileInTheDataFolder) {
    TestSupport::TempDir source;
    const std::string content("mesh\0data\xff\n", 11);
    TestSupport::WriteTextFile(source / "part.dat", content);
    const ProcessResult run = Run("download " + (source / "part.dat").string() + " part copy.dat\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TestSupport::ReadTextFile(data_ / "Downloads" / "part copy.dat"), content);
    EXPECT_TRUE(Contains(run.output, "Downloaded " + (source / "part.dat").string() + ": 11 bytes")) << run.output;

    const ProcessResult missing = Run("download " + (source / "none.dat").string() + " none.dat\nframes 1\n");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_TRUE(Contains(missing.output, ":1: download of " + (source / "none.dat").string() + " failed")) << missing.output;
    EXPECT_FALSE(std::filesystem::exists(data_ / "Downloads" / "none.dat"));

    for (const char* name : {"../up.dat", ".hidden", "a/b.dat"}) {
        const ProcessResult refused = Run("download " + (source / "part.dat").string() + " " + name + "\n");
        EXPECT_EQ(refused.exitCode, 2) << name << ": " << refused.output;
        EXPECT_TRUE(Contains(refused.output, "is not a plain file name")) << refused.output;
    }
}

// The infill elements apply their descriptions once the product is shown: the upper fields of the
// semi-openwork gate take the perforated sheet their description names first, and wait-idle waits
// for it, so the shot taken right after shows it.
TEST_F(AppScript, InfillElementsWearTheSheetTheirDescriptionNames) {
    const std::string shot = (data_ / "semi.png").string();
    // Shown in the configurator, where nothing covers the left leaf.
    const ProcessResult run = Run("product PortailSemiAjoure\nwait-idle\ntap-text Catalogue\nframes 2\ntap-text Portail battant Semi-ajouré\n"
                                  "wait-idle\nscreenshot " + shot + "\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Applying Dynamic Description Config for R#Vg2")) << run.output;
    EXPECT_FALSE(Contains(run.output, "[E]")) << run.output;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Engine::Picture picture = Engine::ImageCodec::Decode(bytes).image;
    ASSERT_EQ(picture.width, 640);
    // The left leaf's upper field: lighter perforation lines on the sheet, where a plain sheet is
    // an even grey (within 3 of its median).
    std::vector<int> brightness;
    for (int y = 110; y < 160; y += 2)
        for (int x = 150; x < 290; ++x) {
            const TestSupport::Pixel p = TestSupport::PixelFromTop(picture, x, y);
            brightness.push_back((p.r + p.g + p.b) / 3);
        }
    std::vector<int> sorted = brightness;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const int median = sorted[sorted.size() / 2];
    const auto lines = std::count_if(brightness.begin(), brightness.end(), [&](int b) { return b >= median + 8; });
    EXPECT_GT(lines, static_cast<std::ptrdiff_t>(brightness.size() / 20)) << lines << " of " << brightness.size() << " above " << median;
}

}  // namespace
