// The placement tools of the built program, headless: a script picks the move tool and drags
// the product aside, which the screenshots show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppProcess.h"
#include "platform/resources/ImageCodec.h"
#include "support/GlRequirement.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Dark, nearly grey pixels (the product's paint) in a band of columns above the bottom bar.
int ProductPixels(const Engine::Picture& image, int fromX, int toX) {
    int count = 0;
    for (int y = 60; y < 280; y += 2)
        for (int x = fromX; x < toX; x += 2) {
            const TestSupport::Pixel p = TestSupport::PixelFromTop(image, x, y);
            const int brightest = std::max({p.r, p.g, p.b}), darkest = std::min({p.r, p.g, p.b});
            count += brightest < 90 && brightest - darkest < 40;
        }
    return count;
}

class AppPlacement : public testing::Test {
protected:
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 640x360 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    TestSupport::TempDir data_;
};

TEST_F(AppPlacement, TheMoveToolDragsTheProductAside) {
    const std::string before = (data_ / "before.png").string(), after = (data_ / "after.png").string();
    const ProcessResult run = Run("project-new Essai\nwait-idle\nelement-add PortailAjoureBarreaux\nwait-idle\nframes 2\nscreenshot " + before +
                                  "\ntool move\nframes 1\ndrag 320 170 520 170 8\nframes 2\nscreenshot " + after +
                                  "\ntool none\nlog Changing tool: Translation\n");
    if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Engine::DecodedImage first = Engine::ImageCodec::Decode(Bytes(before));
    const Engine::DecodedImage second = Engine::ImageCodec::Decode(Bytes(after));
    ASSERT_TRUE(first.Succeeded() && second.Succeeded());
    // 200 px x 8 / 640 = 2.5 m to the right: the left of the gate's place (right of the project
    // list, which the framing leaves free) empties.
    const int leftBefore = ProductPixels(first.image, 280, 400), leftAfter = ProductPixels(second.image, 280, 400);
    EXPECT_GT(leftBefore, 200);
    EXPECT_LT(leftAfter, leftBefore / 4) << leftBefore << " -> " << leftAfter;
    EXPECT_TRUE(Contains(run.output, "Changing tool: None")) << run.output;
}

TEST_F(AppPlacement, AnUnknownToolNameIsRefusedBeforeTheFirstFrame) {
    const ProcessResult run = Run("frames 1\ntool lasso\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(Contains(run.output, ":2: tool 'lasso' is not move, rotate, scale, depth or none")) << run.output;
}

TEST_F(AppPlacement, ASpawnedCopySnapsOntoTheProductShown) {
    // The copy of the fence section is tapped down over the left post of the section shown (framed
    // right of the projects panel): it joins it there, the two sharing the post. The section shown then snaps onto the copy while
    // snapping is on (it already stands there).
    const ProcessResult run = Run(
        "product ClotureLames\nwait-idle\nframes 2\nsnap on\nspawn\ntap 340 262\nframes 2\n"
        "log Spawned piece joined: Sock[Spawned-1.RightSnap]\n"
        "log isConnected=True] to Sock[portail.LeftSnap]\n"
        "log Spawned piece placed: Spawned-1 at (-1.720000, 0.000000\n"
        "log Snap: Sock[portail.\n"
        "snap off\nlog SNAP DISABLED\n");
    if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(AppPlacement, AProjectFrontageSnapsTogetherProductByProduct) {
    // A fence section, a gate added beside it and dragged until its post takes the section's end
    // post, then a second section dragged against the gate's other post: two snaps, three elements.
    const ProcessResult run = Run(
        "project-new Facade\nproduct ClotureLames\nwait-idle\nframes 2\nelement-add PortailAjoureBarreaux\nwait-idle\nframes 2\n"
        "snap on\ntool move\ndrag 350 280 301 280 8\ntool none\nframes 2\n"
        "log (PortailAjoureBarreaux onto ClotureLames)\n"
        "element-add ClotureLames\nwait-idle\nframes 2\ntool move\ndrag 500 280 443 280 8\ntool none\nframes 2\n"
        "log (ClotureLames onto PortailAjoureBarreaux)\n"
        "snap off\nproject-save\nlog saved: 3 elements\n");
    if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
