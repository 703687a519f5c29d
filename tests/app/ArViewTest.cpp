// The AR view inside the screens' run, driven by the shared orbit video: "Réalité augmentée" on
// Accueil opens it, the product in view stands on the print over the camera image, "Retour"
// leads back and releases the camera, again and again; the dataset chooser loads a set once;
// without a camera the screen says so and still leads back; the screen's captions turn English;
// leaving it returns to the workspace it was shown from, with the project as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "platform/resources/ImageCodec.h"
#include "platform/tracking/DatasetBuilder.h"
#include "platform/tracking/VideoSource.h"
#include "support/GlRequirement.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class ArView : public testing::Test {
protected:
    ArView() {
        Engine::Tracking::TargetDataset dataset;
        EXPECT_TRUE(Engine::Tracking::AddTargetFromFile(dataset, TestSupport::SharedTestData("ar/rich.png").string(), 0.297, nullptr));
        EXPECT_TRUE(dataset.Save((dir_ / "rich").string()));
        TestSupport::WriteTextFile(dir_ / "camera.json", R"({"fx": 600, "fy": 600, "cx": 320, "cy": 240})");
    }

    ProcessResult Run(const std::string& camera, const std::string& script) {
        TestSupport::WriteTextFile(dir_ / "script.txt", script);
        ProcessResult result = AppTest::RunApp("--size 1280x720 --data-dir " + (dir_ / "data").string() + " --camera " + camera +
                                               " --camera-settings " + (dir_ / "camera.json").string() + " --ar-dataset " +
                                               (dir_ / "rich.xml").string() + " --script " + (dir_ / "script.txt").string());
        if (Contains(result.output, "no OpenGL context")) noGl_ = true;
        return result;
    }

    std::string Video() const { return TestSupport::SharedTestData("ar/rich_a_orbit.avi").string(); }

    TestSupport::TempDir dir_;
    bool noGl_ = false;
};

// The configurator's language switch turns English, then back to Accueil.
const std::string kToEnglish =
    "tap-text Catalogue\nframes 2\ntap-text Portail battant Lisse\nwait-idle\ntap-text EN\nframes 1\nshow Accueil\nframes 1\n";

// Opens the view from Accueil, freezes and resumes the picture, and leaves by `leave` ("tap-text
// Retour", or "back" as the Escape key does).
std::string OpenAndBack(const std::string& shot, int frames, const std::string& leave) {
    return "tap-text Réalité augmentée\nframes " + std::to_string(frames) + "\nscreen\nlog Screen: Réalité augmentée\n" +
           (shot.empty() ? std::string() : "screenshot " + shot + "\nframes 1\n") +
           "tap-text Figer l'image\nframes 2\ntap-text Reprendre\nframes 1\n" + leave + "\nframes 2\nscreen\n";
}

TEST_F(ArView, OpensFromAccueilShowsTheProductOnThePrintAndLeadsBackEveryTime) {
    const std::string shot = (dir_ / "ar.png").string();
    const std::string home = (dir_ / "home.png").string();
    const ProcessResult run = Run(Video(), "wait-idle\n" + OpenAndBack(shot, 30, "tap-text Retour") + OpenAndBack("", 8, "tap-text Retour") +
                                               OpenAndBack("", 8, "back") + "screenshot " + home + "\nframes 1\n" +
                                               // The language switch of the configurator turns the AR screen into English too.
                                               kToEnglish +
                                               "tap-text Augmented reality\nframes 5\ntap-text Freeze\nframes 1\n"
                                               "tap-text Resume\nframes 1\ntap-text Back\nframes 2\nscreen\n");
    if (noGl_) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Each opening builds its own tracking engine with the dataset, finds the print and puts one
    // model on it: the product in view, not a template.
    EXPECT_EQ(Count(run.output, "AR view: opening (camera " + Video() + ")"), 4) << run.output;
    EXPECT_EQ(Count(run.output, "AR view: closed, camera released"), 4) << run.output;
    EXPECT_EQ(Count(run.output, "Loading dataset: " + (dir_ / "rich.xml").string()), 4) << run.output;
    EXPECT_EQ(Count(run.output, "Initializing PortailAjoureBarreaux > 1:DynamicImageTarget-rich"), 3) << run.output;
    EXPECT_EQ(Count(run.output, "Screen: Accueil\n"), 4) << "Retour and back lead to Accueil\n" << run.output;
    EXPECT_EQ(Count(run.output, "AR view: picture frozen"), 4) << run.output;

    // The picture: the video frame fills the screen's height (4:3, centred), the gate stands on
    // the print in it.
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto decoded = Engine::ImageCodec::Decode(bytes);
    ASSERT_TRUE(decoded.Succeeded()) << decoded.error;
    const Engine::Picture& picture = decoded.image;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    auto shown = [&picture](int x, int y) { return picture.Pixel(x, y); };
    // Screen point (x, y) shows video pixel ((x - 160) / 1.5, y / 1.5). Which frame is shown
    // depends on the frames run: the one closest over a patch away from the interface is taken.
    Engine::Tracking::VideoSource video;
    ASSERT_TRUE(video.Open(Video()));
    Engine::Tracking::VideoFrame frame;
    double best = 1e9;
    std::vector<std::uint8_t> bestFrame;
    for (int index = 0; index < 60 && video.Read(frame, true); ++index) {
        double diff = 0;
        int n = 0;
        for (int y = 300; y < 600; y += 6)
            for (int x = 900; x < 1100; x += 6) {
                const std::uint8_t* p = shown(x, y);
                const std::uint8_t* v = &frame.rgb[(std::size_t(y * 2 / 3) * 640 + std::size_t((x - 160) * 2 / 3)) * 3];
                diff += std::abs(p[0] - v[0]) + std::abs(p[1] - v[1]) + std::abs(p[2] - v[2]);
                ++n;
            }
        if (diff / n < best) {
            best = diff / n;
            bestFrame = frame.rgb;
        }
    }
    EXPECT_LT(best, 40.0) << "the camera image should be drawn behind the interface";
    // Dark grey pixels that the video frame does not have: the gate.
    int gate = 0;
    for (int y = 100; y < 620; y += 2)
        for (int x = 460; x < 1120; x += 2) {
            const std::uint8_t* p = shown(x, y);
            const std::uint8_t* v = &bestFrame[(std::size_t(y * 2 / 3) * 640 + std::size_t((x - 160) * 2 / 3)) * 3];
            const int diff = std::abs(p[0] - v[0]) + std::abs(p[1] - v[1]) + std::abs(p[2] - v[2]);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (diff > 45 && hi < 90 && hi - lo < 30) ++gate;
        }
    EXPECT_GT(gate, 330 * 260 / 50) << "the gate should stand on the print";

    // Back on Accueil the screens' own 3D view draws again: its sky above the product.
    std::ifstream homeIn(home, std::ios::binary);
    const std::vector<std::uint8_t> homeBytes{std::istreambuf_iterator<char>(homeIn), std::istreambuf_iterator<char>()};
    const auto homeShot = Engine::ImageCodec::Decode(homeBytes);
    ASSERT_TRUE(homeShot.Succeeded()) << homeShot.error;
    // Between the title and the version line, both on plates of their own.
    const std::uint8_t* sky = homeShot.image.Pixel(700, 40);
    const int red = sky[0], blue = sky[2];
    EXPECT_GT(blue, 180) << "sky blue expected, not the AR camera's black";
    EXPECT_GT(blue, red + 20);
}

TEST_F(ArView, WithoutACameraTheScreenSaysSoAndTheChooserLoadsEachDatasetOnce) {
    const std::string missing = (dir_ / "no-such-video.avi").string();
    const ProcessResult run = Run(missing,
                                  "wait-idle\ntap-text Réalité augmentée\nframes 3\nscreen\nlog Screen: Réalité augmentée\n"
                                  "log AR view: no camera could be opened\n"
                                  // The shipped set is loaded in addition, once however often it is picked.
                                  "tap-text Demo\nframes 2\ntap-text Demo\nframes 2\ntap-text Rich\nframes 2\n"
                                  "tap-text Retour\nframes 2\nscreen\nlog Screen: Accueil\n"
                                  // Opened again: still no camera, so nothing to capture (the last command fails).
                                  "tap-text Réalité augmentée\nframes 3\ntap-text Capture\n");
    ASSERT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "tap-text: no control on screen shows \"Capture\"")) << run.output;
    EXPECT_EQ(Count(run.output, "AR view: no camera could be opened (" + missing + ")"), 2) << run.output;
    EXPECT_EQ(Count(run.output, "Selected dataset: "), 3) << run.output;
    // The first opening loads rich (--ar-dataset), then demo; the second opens on rich, picked last.
    EXPECT_EQ(Count(run.output, "Loading dataset: "), 3) << run.output;
    EXPECT_TRUE(Contains(run.output, "ARSETS/demo.xml")) << run.output;
    EXPECT_TRUE(Contains(run.output, "AR view: closed, camera released")) << run.output;
}

TEST_F(ArView, RetourLeadsBackToTheWorkspaceWithItsProjectAsItWas) {
    // Shown from the workspace (as the script's show does), the view goes back there; the
    // project's product is still in the scene and is saved.
    const ProcessResult run = Run(Video(),
                                  "project-new Essai\nelement-add PortailAjoureBarreaux\nwait-idle\nscreen\nlog Screen: Projet\n"
                                  "show Réalité augmentée\nframes 8\nlog Trackable rich found\n"
                                  "tap-text Retour\nframes 2\nscreen\n"
                                  "tap-text Enregistrer\nframes 1\ntap-text Fermer\n");
    if (noGl_) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "Screen: Projet\n"), 2) << run.output;
    EXPECT_TRUE(Contains(run.output, "saved from the screen: 1 elements")) << run.output;
}

TEST_F(ArView, TheChooserListsDatasetsCopiedOntoTheDeviceOnceAndTargetsShowTheirTitles) {
    // The print's dataset gives its target a title; a copy of it sits in the data folder's
    // ARSETS (as extracted), another dataset on the device's ARSETS folder, a broken one beside.
    const fs::path rich = dir_ / "rich.xml";
    std::string xml = TestSupport::ReadTextFile(rich);
    xml.insert(xml.find("name=\"rich\"") + 11, " title=\"Affiche du salon\" title_en=\"Show poster\"");
    TestSupport::WriteTextFile(rich, xml);
    const fs::path extracted = dir_ / "data" / "ARSETS", device = dir_ / "data" / "sdcard" / "ARSETS" / "clients";
    fs::create_directories(extracted);
    fs::create_directories(device);
    fs::copy_file(rich, extracted / "rich.xml");
    fs::copy_file(dir_ / "rich.dat", extracted / "rich.dat");
    Engine::Tracking::TargetDataset other;
    fs::copy_file(TestSupport::SharedTestData("ar/rich.png"), dir_ / "vitrine_rue.png");
    ASSERT_TRUE(Engine::Tracking::AddTargetFromFile(other, (dir_ / "vitrine_rue.png").string(), 0.42, nullptr));
    ASSERT_TRUE(other.Save((device / "vitrine_rue").string()));
    TestSupport::WriteTextFile(device / "abime.xml", "<pas un jeu");

    const ProcessResult run = Run(Video(),
                                  "wait-idle\ntap-text Réalité augmentée\nframes 8\nlog AR view: in view: Affiche du salon\n"
                                  // The print's set is in use: its button (standing for the copy too) loads nothing more.
                                  "tap-text Rich\nframes 2\ntap-text Vitrine rue\nframes 2\ntap-text Retour\nframes 2\n" +
                                  kToEnglish +
                                  "tap-text Augmented reality\nframes 2\n"
                                  // Reopened on the set picked last; the print's own set is picked again.
                                  "tap-text Rich\nframes 8\nlog Show poster\ntap-text Abime\n");
    if (noGl_) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context: " + run.output);
    ASSERT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "tap-text: no control on screen shows \"Abime\"")) << run.output;
    EXPECT_EQ(Count(run.output, "abime.xml left out"), 1) << "refused once, then known\n" << run.output;
    EXPECT_TRUE(Contains(run.output, "is a copy of a dataset already listed")) << run.output;
    // Picked in the first opening, the device's set is the one the second opens on.
    EXPECT_EQ(Count(run.output, "Loading dataset: " + (device / "vitrine_rue.xml").string()), 2) << run.output;
    // One "Rich" button (tap-text fails on two), standing for the print's set and its copy: the
    // copy is loaded only in the second opening, where the set in use was the device's.
    EXPECT_EQ(Count(run.output, "Loading dataset: " + (extracted / "rich.xml").string()), 1) << run.output;
}

TEST_F(ArView, TheCapturePreviewsAnswersStandAboveTheBottomBar) {
    // The preview shades the AR screen; its answers must not sit on the bar's buttons, where the
    // two rows of buttons would show one over the other.
    const std::string shot = (dir_ / "preview.png").string();
    const ProcessResult run = Run(Video(), "wait-idle\ntap-text Réalité augmentée\nframes 10\ntap-text Capture\nframes 6\n"
                                           "screenshot " + shot + "\nframes 1\ntap-text Annuler\nframes 1\ntap-text Retour\n");
    if (noGl_) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(shot, std::ios::binary);
    const auto decoded = Engine::ImageCodec::Decode(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    ASSERT_TRUE(decoded.Succeeded()) << decoded.error;
    const Engine::Picture& picture = decoded.image;
    ASSERT_EQ(picture.height, 720);
    // The answers are drawn in the full (catalogue) button colour, bright and coloured; the screen
    // behind, its bar (the lowest 85 pixels at this size) included, only shaded dark. Counted
    // along rows through the bar and through the answers.
    auto buttonPixels = [&picture](int y) {
        int n = 0;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.Pixel(x, y);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (hi > 90 && hi - lo > 50) ++n;
        }
        return n;
    };
    for (const int y : {650, 680, 710}) EXPECT_EQ(buttonPixels(y), 0) << "row " << y << " of the bar";
    EXPECT_GT(buttonPixels(575), 3 * 150) << "the three answers above the bar";
}

TEST_F(ArView, ALiveCameraOpensBesideTheFrameLoopAndOneThatFailsIsReported) {
    // No such webcam here: it is opened beside the frame loop, the screen waits for it with the
    // progress band, then says there is no camera; Retour still leads back.
    const ProcessResult run = Run("webcam:63", "wait-idle\ntap-text Réalité augmentée\nframes 1\n"
                                               "log AR view: opening the camera webcam:63\nframes 60\n"
                                               "log AR view: no camera could be opened (webcam:63)\n"
                                               "tap-text Retour\nframes 2\nscreen\nlog Screen: Accueil\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "AR view: no camera could be opened (webcam:63)"), 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "AR view: closed, camera released")) << run.output;
}

}  // namespace
