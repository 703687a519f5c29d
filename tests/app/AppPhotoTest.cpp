// The site photo and snapshot exports in scripted runs of the built program: a photo shown behind
// the products, moved and scaled, saved with the project and back in its place when the project
// is opened again; a damaged photo refused by name while the run goes on; exports at a fixed size,
// opaque or with a transparent background.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppProcess.h"
#include "Script.h"
#include "SunControl.h"
#include "platform/core/Runtime.h"
#include "platform/resources/ImageCodec.h"
#include "support/GlRequirement.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

// The extra parentheses around the first iterator keep the line from being read as a function
// declaration. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Engine::Picture ReadPicture(const std::filesystem::path& path) { return Engine::ImageCodec::Decode(ReadBytes(path)).image; }

// The photo is taken from the build folder, so the app's assets must be in place there before
// these tests run.
std::string DemoPhoto() { return std::string(QUORVEL_BINARY_DIR) + "/app/assets/Resources/photos/site_maison.jpg"; }

TEST(PhotoScriptLines, ReadPhotoAndExportCommands) {
    const App::Script good = App::ParseScript("photo /tmp/a b.jpg\nphoto-move 10 -4.5\nphoto-scale 1.2\nexport /tmp/x.png 512 transparent\nexport /tmp/y.jpg 64\n", "s.txt");
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.commands.size(), 5u);
    // The path is the rest of the line, blanks included. The other commands share general fields:
    // a move or a factor arrives in `from`, an export's size in `count` and its optional third
    // word in `id`, which stays empty when left out.
    EXPECT_EQ(good.commands[0].text, "/tmp/a b.jpg");
    EXPECT_EQ(good.commands[1].from.y, -4.5f);
    EXPECT_EQ(good.commands[2].from.x, 1.2f);
    EXPECT_EQ(good.commands[3].count, 512);
    EXPECT_EQ(good.commands[3].id, "transparent");
    EXPECT_EQ(good.commands[4].id, "");
    struct Case { const char* line; const char* error; };
    const Case bad[] = {
        {"photo", "s.txt:1: photo needs a file"},
        {"photo-move 10", "s.txt:1: photo-move needs two numbers DX DY"},
        {"photo-scale 0", "s.txt:1: photo-scale needs one factor greater than 0"},
        {"export /tmp/x.png", "s.txt:1: export needs a path and a size from 1 to 8192"},
        {"export /tmp/x.png 0 transparent", "s.txt:1: export needs a path and a size from 1 to 8192"},
        {"export /tmp/x.png 64 opaque", "s.txt:1: export's third word can only be 'transparent', not 'opaque'"},
        {"export /tmp/x.jpg 64 transparent", "s.txt:1: export writes .png with transparent, not .jpg"},
        {"capture now", "s.txt:1: capture takes no argument"},
    };
    for (const Case& c : bad) EXPECT_EQ(App::ParseScript(std::string(c.line) + "\n", "s.txt").error, c.error) << c.line;
}

TEST(SunControlTest, AnglesReadOnlyAsTwoNumbersAndStayInTheirRanges) {
    struct Case { const char* text; bool reads; };
    // Blanks and tabs both separate the numbers, and a trailing line break is accepted. One
    // number, three numbers or a word are refused, as is 1e40, which lies beyond the largest float
    // (about 3.4e38).
    const Case cases[] = {{"100 35\n", true}, {" 42.5\t40 ", true}, {"100", false}, {"100 35 1", false}, {"a 35", false}, {"1e40 2", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(App::SunControl::Parse(c.text).has_value(), c.reads) << c.text;
    Engine::Runtime runtime;
    auto* sun = runtime.CreateObject("Sun control")->AddComponent<App::SunControl>();
    // The azimuth wraps round the circle while the elevation stops at its limits: -30 becomes 330,
    // and 725 becomes 5 after two full turns.
    sun->Set(-30.0f, 120.0f);
    EXPECT_FLOAT_EQ(sun->azimuth, 330.0f);
    EXPECT_FLOAT_EQ(sun->elevation, App::SunControl::kMaxElevation);
    sun->Set(725.0f, -10.0f);
    EXPECT_FLOAT_EQ(sun->azimuth, 5.0f);
    EXPECT_FLOAT_EQ(sun->elevation, App::SunControl::kMinElevation);
    // A damaged file changes nothing.
    TestSupport::TempDir folder;
    // The file exists under the expected name but holds a word instead of two angles, so the load
    // has to fail on its content; the azimuth of 5 set above must survive.
    TestSupport::WriteTextFile(folder / App::SunControl::kFileName, "soleil");
    EXPECT_FALSE(sun->LoadFrom(folder.Path().string()));
    EXPECT_FLOAT_EQ(sun->azimuth, 5.0f);
}

class PhotoScript : public testing::Test {
protected:
    // Runs within one test share the data folder, so a second run finds what the first one saved,
    // while each test starts with a folder of its own. The window size is part of the tests: the
    // tap and drop positions and the compared rectangles below are in pixels of a 640x360 window.
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 640x360 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    // Asked before the exit code is checked, so that a machine without OpenGL is handled by the
    // skip macro and not reported as a failed run.
    static bool NoContext(const ProcessResult& run) { return Contains(run.output, "no OpenGL context"); }
    TestSupport::TempDir data_;
};

// The mean difference of two pictures of one size, per channel, over the columns x0..x1 and the
// rows y0..y1 (from the top).
double MeanDifference(const Engine::Picture& a, const Engine::Picture& b, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    // Pictures that cannot be compared count as 255, the largest difference a channel can have, so
    // a check for near equality fails on them.
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 255.0;
    // A negative end stands for the last column or row. Both ends are included: 490 to 545 by 60
    // to 150 covers 56 x 91 pixels, or 15288 channel values. The rectangle must hold at least one
    // pixel and lie inside the picture.
    if (x1 < 0) x1 = a.width - 1;
    if (y1 < 0) y1 = a.height - 1;
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, count += 3)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]);
    // The count grows by three for each pixel, matching the three colour channels summed; alpha is
    // left out.
    return sum / count;
}

TEST_F(PhotoScript, ThePhotoComesBackInItsPlaceWhenTheProjectIsOpenedAgain) {
    const auto first = data_ / "first.png", moved = data_ / "moved.png", second = data_ / "second.png";
    // The first picture shows the photo as it was placed on loading, the second shows it after the
    // move, the scaling and the sun change. Saving comes last, so the project holds the placement
    // seen in the second picture.
    const ProcessResult saving = Run("project-new Maison\nwait-idle\nphoto " + DemoPhoto() + "\nframes 2\nscreenshot " + first.string() +
                                     "\nphoto-move 120 40\nphoto-scale 0.8\nsun 100 35\nframes 2\nscreenshot " + moved.string() + "\nproject-save\n");
    if (NoContext(saving)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + saving.output);
    ASSERT_EQ(saving.exitCode, 0) << saving.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(data_ / "Projects" / "Maison" / "backgroundPhoto.jpg"));
    EXPECT_NE(TestSupport::ReadTextFile(data_ / "Projects" / "Maison" / "project.xml").find("<bgData>"), std::string::npos);
    // Moving and scaling changed the picture.
    EXPECT_GT(MeanDifference(ReadPicture(first), ReadPicture(moved)), 10.0);

    // The next run reopens the last project: the photo and its placement come back (the editor has
    // not started when the project opens, so it applies the placement half a second later).
    const ProcessResult reopening = Run("wait-idle\nframes 40\nlog Applying project saved background data\nscreenshot " + second.string() + "\n");
    ASSERT_EQ(reopening.exitCode, 0) << reopening.output;
    EXPECT_TRUE(Contains(reopening.output, "PM - Saved background found : backgroundPhoto.jpg")) << reopening.output;
    EXPECT_EQ(TestSupport::ReadTextFile(data_ / "Projects" / "Maison" / "sun.txt"), "100 35\n");
    EXPECT_TRUE(Contains(reopening.output, "Sun: azimuth 100, elevation 35")) << reopening.output;
    // Right of the gate, between the tool bars, below the start screen's button at the top right
    // and above the shadows, only the photo shows: there only its JPEG round trip differs.
    EXPECT_LT(MeanDifference(ReadPicture(moved), ReadPicture(second), 490, 60, 545, 150), 3.0);
    // Guards the check above: in the same rectangle the unmoved photo looks clearly different, so
    // a small difference there really means that the placement came back and not merely the photo.
    EXPECT_GT(MeanDifference(ReadPicture(first), ReadPicture(second), 490, 60, 545, 150), 10.0);
}

TEST_F(PhotoScript, TheWorkspacesEnregistrerKeepsThePhotoAndTheSunWithTheProject) {
    // "Enregistrer" is the second of the four buttons of the workspace's bottom bar.
    const ProcessResult run = Run("project-new Cour\nwait-idle\nphoto " + DemoPhoto() + "\nsun 80 30\nframes 2\ntap 260 338\nframes 3\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(data_ / "Projects" / "Cour" / "backgroundPhoto.jpg")) << run.output;
    EXPECT_EQ(TestSupport::ReadTextFile(data_ / "Projects" / "Cour" / "sun.txt"), "80 30\n");
    EXPECT_NE(TestSupport::ReadTextFile(data_ / "Projects" / "Cour" / "project.xml").find("<bgData>"), std::string::npos);
}

TEST_F(PhotoScript, AScriptedCaptureIsKeptInTheOpenProjectsFolderAndThePicturesFolder) {
    const ProcessResult run = Run("project-new Jardin\nwait-idle\ncapture\nframes 12\nlog Screenshot kept\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The one capture must be found in both folders, exactly once in each, with the window's width
    // of 640. The count is asserted before files[0] is read.
    for (const auto& folder : {data_ / "Projects" / "Jardin" / "scr", data_ / "Pictures"}) {
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << run.output;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        ASSERT_EQ(files.size(), 1u) << folder;
        // rfind with position 0 can only match at the start, so this tests for a prefix.
        EXPECT_EQ(files[0].filename().string().rfind("scr_", 0), 0u);
        EXPECT_EQ(ReadPicture(files[0]).width, 640);
    }
}

TEST_F(PhotoScript, ADamagedPhotoIsRefusedByNameAndTheRunGoesOn) {
    const auto photo = data_ / "broken.jpg";
    const std::vector<std::uint8_t> good = ReadBytes(DemoPhoto());
    // Makes sure the demo photo was really read; otherwise the damaged file would be an empty one
    // and the test would cover a different case.
    ASSERT_GT(good.size(), 1000u);
    // Keeps the first third of the bytes, so the file starts like a real JPEG and then breaks off.
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the app starts.
    std::ofstream(photo, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size() / 3));
    const ProcessResult run = Run("wait-idle\nphoto " + photo.string() + "\nlog The photo " + photo.string() + " cannot be used\nframes 2\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Script done")) << run.output;
}

TEST_F(PhotoScript, AnImageDroppedOnTheWindowBecomesTheSitePhotoAndATextIsAcknowledged) {
    // The text has 7 characters, the length expected in the log below. The extension in capitals
    // has to be recognised too.
    TestSupport::WriteTextFile(data_ / "notes.TXT", "bonjour");
    const auto before = data_ / "before.png", after = data_ / "after.png";
    // The second picture is taken between the two drops, so its difference from the first comes
    // from the photo and not from the text file.
    const ProcessResult run = Run("wait-idle\nscreenshot " + before.string() + "\ndrop 320 180 " + DemoPhoto() + "\nframes 2\nscreenshot " +
                                  after.string() + "\ndrop 320 180 " + (data_ / "notes.TXT").string() + "\nlog text received. Length: 7\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "received 1 of 1 files")) << run.output;
    // The sky and paving gave way to the photo.
    EXPECT_GT(MeanDifference(ReadPicture(before), ReadPicture(after), 490, 45, 545, 150), 10.0);
}

TEST_F(PhotoScript, ExportsHaveTheirSizeAndATransparentBackgroundAroundTheProduct) {
    const auto clear = data_ / "gate.png", opaque = data_ / "gate.jpg";
    // The photo is shown before the transparent export, so the test also proves that it is left
    // out of that picture. Both exports are square although the window is not.
    const ProcessResult run = Run("wait-idle\nphoto " + DemoPhoto() + "\nframes 2\nexport " + clear.string() + " 512 transparent\nexport " +
                                  opaque.string() + " 200\nframes 2\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Engine::Picture picture = ReadPicture(clear);
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 512);
    // Around the product nothing is drawn (neither the sky, the paving nor the photo): alpha 0; the
    // gate's posts and bars are opaque.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {509, 2}, {2, 509}, {509, 509}, {256, 4}})
        EXPECT_EQ(picture.Pixel(x, y)[3], 0) << x << "," << y;
    int opaquePixels = 0;
    // Steps through the alpha bytes, the fourth of each pixel, and counts the fully opaque ones.
    // The limit is 262144 / 50 = 5242 pixels, about 2 percent of the picture: enough to show that
    // a product was drawn without fixing its exact outline.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) opaquePixels += picture.pixels[i] == 255;
    EXPECT_GT(opaquePixels, 512 * 512 / 50);
    const Engine::Picture jpeg = ReadPicture(opaque);
    EXPECT_EQ(jpeg.width, 200);
    EXPECT_EQ(jpeg.height, 200);
    EXPECT_TRUE(Contains(run.output, "Took screenshot to: " + clear.string())) << run.output;
}

TEST_F(PhotoScript, ASnapshotGoesToTheProjectsCaptureFolderUnderTheProductsName) {
    // The name is given as a path, and only its last part may appear in the file name; the folder
    // comes from the open project.
    const ProcessResult run = Run("project-new Allee\nwait-idle\nsnapshot a/b/Model\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto folder = data_ / "CAPTURES" / "Allee" / "CONFIG";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << run.output;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Asserted first because names[0] is read below, and because a single snapshot must leave a
    // single file.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("Model_20", 0), 0u) << names[0];
    EXPECT_EQ(std::filesystem::path(names[0]).extension(), ".jpg");
    EXPECT_EQ(ReadPicture(folder / names[0]).width, 256);
}

}  // namespace
