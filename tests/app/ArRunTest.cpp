// The AR screen run headless on the shared orbit video: every 30th frame is written as a
// picture, which must show the video frame behind the demo gate, and the gate where the print is.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resources/ImageCodec.h"
#include "platform/tracking/DatasetBuilder.h"
#include "platform/tracking/VideoSource.h"
#include "support/GlRequirement.h"
#include "support/TestSupport.h"

namespace {

// Runs the program through the shell and hands back its standard output and error as one text, in
// the order written to the pipe. Both display variables are unset, so a run can't pick up the
// developer's desktop. The arguments are not quoted: a path with a space in it would be split in
// two.
std::string RunApp(const std::string& arguments, int& exitCode) {
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + QUORVEL_APP_EXECUTABLE + " " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // exitCode is left as the caller set it here, so a caller must start it at a value that means
    // failure.
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    // Anything but a normal exit, such as an end by a signal, becomes -1, which can't be mistaken
    // for success.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// The true corners of the print in one frame of the ground truth (x0 y0 ... x3 y3).
std::vector<double> TrueCorners(int frame) {
    std::ifstream in(TestSupport::SharedTestData("ar/rich_a_orbit.csv"));
    std::string line;
    auto next = [&in](std::string& out) {
        if (!std::getline(in, out)) return false;
        // With CRLF line ends the last cell would keep a '\r', and a header name there would no
        // longer match.
        if (!out.empty() && out.back() == '\r') out.pop_back();
        return true;
    };
    next(line);
    std::vector<std::string> header;
    // The stream holds its own copy of the text, so line can be reused for each cell; the next row
    // overwrites it anyway.
    for (std::stringstream h(line); std::getline(h, line, ',');) header.push_back(line);
    while (next(line)) {
        std::vector<std::string> cells;
        for (std::stringstream c(line); std::getline(c, line, ',');) cells.push_back(line);
        if (cells.empty() || std::stoi(cells[0]) != frame) continue;
        std::vector<double> corners;
        // Looking up by name fixes the order of the result whatever the column order. A missing
        // column leaves fewer than eight values, and an unlisted frame gives none; the caller
        // checks the size before indexing.
        for (const char* name : {"c0x", "c0y", "c1x", "c1y", "c2x", "c2y", "c3x", "c3y"})
            for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i)
                if (header[i] == name) corners.push_back(std::stod(cells[i]));
        return corners;
    }
    return {};
}

TEST(ArRun, TheDemoGateStandsOnThePrintOverTheCameraImage) {
    TestSupport::TempDir dir;
    Engine::Tracking::TargetDataset dataset;
    ASSERT_TRUE(Engine::Tracking::AddTargetFromFile(dataset, TestSupport::SharedTestData("ar/rich.png").string(), 0.297, nullptr));
    ASSERT_TRUE(dataset.Save((dir / "rich").string()));
    TestSupport::WriteTextFile(dir / "camera.json", R"({"fx": 600, "fy": 600, "cx": 320, "cy": 240})");
    const std::string video = TestSupport::SharedTestData("ar/rich_a_orbit.avi").string();
    int exitCode = -1;
    const std::string output =
        RunApp("--headless --size 640x480 --frames 61 --camera " + video + " --camera-settings " + (dir / "camera.json").string() +
                " --ar-dataset " + (dir / "rich.xml").string() + " --shots-every 30 --screenshot " + (dir / "ar.png").string() +
                " --data-dir " + (dir / "data").string(),
            exitCode);
    if (output.find("no OpenGL context") != std::string::npos) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context: " + output);
    ASSERT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("Trackable rich found"), std::string::npos) << output;
    EXPECT_NE(output.find("Initializing 3D/Portail/PortailAjoureBarreaux > 1:DynamicImageTarget-rich"), std::string::npos)
        << output;

    Engine::Tracking::VideoSource source;
    ASSERT_TRUE(source.Open(video));
    Engine::Tracking::VideoFrame frame;
    for (int index = 0; index <= 60; ++index) {
        // Frames are read in sequence, so those between the compared ones must be read too, to
        // keep the video in step with index.
        ASSERT_TRUE(source.Read(frame, true));
        if (index % 30 != 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "ar-%04d.png", index);
        std::ifstream in(dir / name, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto shot = Engine::ImageCodec::Decode(bytes);
        ASSERT_TRUE(shot.Succeeded()) << name << ": " << shot.error;
        ASSERT_EQ(shot.image.width, 640);
        ASSERT_EQ(shot.image.height, 480);
        // Pixels that are the camera image, and dark grey product pixels that are not.
        int same = 0, gate = 0;
        double gx = 0, gy = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const std::uint8_t* p = shot.image.Pixel(x, y);
                const std::uint8_t* v = &frame.rgb[(std::size_t(y) * 640 + std::size_t(x)) * 3];
                // Summed over three channels, so the limit of 45 below allows an average
                // difference of 15 per channel.
                const int diff = std::abs(p[0] - v[0]) + std::abs(p[1] - v[1]) + std::abs(p[2] - v[2]);
                const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                // Camera pixels are taken out first, so dark grey parts of the video itself don't
                // count as gate. For example (60, 65, 70) over a video pixel (120, 120, 120)
                // differs by 165, has hi 70 and a spread of 10, and counts as gate.
                if (diff < 45) ++same;
                else if (hi < 90 && hi - lo < 30) {
                    ++gate;
                    gx += x;
                    gy += y;
                }
            }
        EXPECT_GT(same, 640 * 480 / 3) << name << ": the camera image should fill the background";
        // Fitted to the A4 print, the gate covers a few percent of the picture.
        ASSERT_GT(gate, 640 * 480 / 100) << name << ": the gate should be drawn";
        // The gate rises from the print: its drawn pixels centre near the print, not elsewhere.
        const auto c = TrueCorners(index);
        ASSERT_EQ(c.size(), 8u);
        const double px = (c[0] + c[2] + c[4] + c[6]) / 4, py = (c[1] + c[3] + c[5] + c[7]) / 4;
        // The sums divided by the count give the mean position of the gate pixels; the assertion
        // on gate above also rules out a division by zero.
        EXPECT_LT(std::hypot(gx / gate - px, gy / gate - py), 180.0) << name;
    }
}

}  // namespace
