// The app in a real window on a virtual X server: a script's mouse clicks, finger taps, finger
// drag, typed text and Escape are posted to the window system as device events, so they come
// back through the window's event translation, the interface's ray cast and the painter, as a
// user's would. Skipped where no virtual X server is installed (scripts/setup.sh installs one),
// failed there instead when GL is required.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "Look.h"
#include "platform/resources/ImageCodec.h"
#include "support/GlRequirement.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;
using AppTest::RunCommand;

bool HaveVirtualServer() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The program on a virtual X server of its own, with everything it wrote.
ProcessResult RunInWindow(const std::string& arguments) {
    return RunCommand(std::string("env -u WAYLAND_DISPLAY xvfb-run -a -s '-screen 0 1280x720x24' ") + QUORVEL_APP_EXECUTABLE + " --window " +
                      arguments + " 2>&1");
}

TEST(AppWindow, MouseAndTouchWalkTheScreensThroughTheWindow) {
    if (!HaveVirtualServer()) SKIP_OR_FAIL_WITHOUT_GL("xvfb-run is not installed");
    TestSupport::TempDir data;
    const std::string shot = (data / "window.png").string();
    TestSupport::WriteTextFile(data / "script.txt",
                               "wait-idle\nscreen\nlog Screen: Accueil\n"
                               "touch-text Nouveau projet\nframes 2\ntype Fenêtre\ntap-text Créer\nframes 2\nscreen\nlog Screen: Projet\n"
                               "touch-text Catalogue\nframes 2\nscreen\nlog Screen: Catalogue\n"
                               "tap-text Portail battant Lisse\nwait-idle\nscreen\nlog Screen: Configurateur\n"
                               "touch-drag 400 300 640 300 10\nframes 2\n"
                               "screenshot " + shot + "\n"
                               "key Escape\nframes 2\nscreen\nlog Screen: Catalogue\n");
    const ProcessResult run = RunInWindow("--size 1280x720 --data-dir " + data.Path().string() + " --script " + (data / "script.txt").string());
    if (!Contains(run.output, "Graphics: window")) SKIP_OR_FAIL_WITHOUT_GL("no window could be opened: " + run.output);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Script done")) << run.output;
    EXPECT_FALSE(Contains(run.output, "Script failed")) << run.output;
    // The typed name went through the window's text input.
    EXPECT_TRUE(std::filesystem::is_directory(data / "Projects" / "Fenêtre")) << run.output;

    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Engine::DecodedImage decoded = Engine::ImageCodec::Decode(bytes);
    ASSERT_TRUE(decoded.Succeeded()) << decoded.error;
    ASSERT_EQ(decoded.image.width, 1280);
    // The painter drew the configurator's bar and its menu panel in the window.
    EXPECT_TRUE(TestSupport::Near(TestSupport::PixelFromTop(decoded.image, 4, 716), App::Look::kBar, 3));
    EXPECT_TRUE(TestSupport::Near(TestSupport::PixelFromTop(decoded.image, 1250, 400), App::Look::kPanel, 8));
}

}  // namespace
