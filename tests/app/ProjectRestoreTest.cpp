// A project made by one scripted run of the program and reopened by another: the second run
// rebuilds every product with its selections and placement, so that its picture is the first
// run's, and saving it again writes the same element file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "AppProcess.h"
#include "platform/resources/ImageCodec.h"
#include "project/XProject.h"
#include "support/GlRequirement.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

Engine::Picture ReadPicture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Engine::ImageCodec::Decode(bytes).image;
}

class ProjectRestore : public testing::Test {
protected:
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 480x270 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    std::filesystem::path ElementFile() const { return data_ / "Projects" / "Trois" / "project.xml"; }

    TestSupport::TempDir data_;
};

TEST_F(ProjectRestore, AReopenedProjectLooksAsItWasSaved) {
    const std::string first = (data_ / "first.png").string(), second = (data_ / "second.png").string();
    const ProcessResult made = Run(
        "project-new Trois\n"
        "wait-idle\n"
        "select coloris RAL6005\n"
        "element-add ClotureRigide\n"
        "element-add PortillonBarreaux\n"
        "select coloris RAL3004\n"
        "wait-idle\n"
        "project-save\n"
        "log Elements in the scene saved: 3\n"
        "screenshot " + first + "\n");
    if (Contains(made.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + made.output);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const auto saved = Configurator::XProject::Load(ElementFile().string());
    ASSERT_EQ(saved.elementList.size(), 3u);
    EXPECT_EQ(saved.elementList[0].productReference, "PortailAjoureBarreaux");
    EXPECT_EQ(saved.elementList[0].modifications.GetByID("coloris"), "RAL6005");
    EXPECT_EQ(saved.elementList[1].productReference, "ClotureRigide");
    EXPECT_TRUE(saved.elementList[1].modifications.idList.empty());
    EXPECT_EQ(saved.elementList[2].modifications.GetByID("coloris"), "RAL3004");
    // Side by side, left to right.
    ASSERT_TRUE(saved.elementList[0].scene && saved.elementList[1].scene && saved.elementList[2].scene);
    EXPECT_LT(saved.elementList[0].scene->pos.x + 1.0f, saved.elementList[1].scene->pos.x);
    EXPECT_LT(saved.elementList[1].scene->pos.x + 1.0f, saved.elementList[2].scene->pos.x);
    const std::string file = TestSupport::ReadTextFile(ElementFile());

    const ProcessResult reopened = Run(
        "project-open Trois\n"
        "wait-idle\n"
        "log Project restored: 3 elements in the scene\n"
        "screenshot " + second + "\n"
        "project-save\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    // Nothing moved or changed: the same ids, selections and placements.
    EXPECT_EQ(TestSupport::ReadTextFile(ElementFile()), file);

    const Engine::Picture a = ReadPicture(first), b = ReadPicture(second);
    ASSERT_EQ(a.width, 480);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    int differing = 0, green = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const TestSupport::Pixel p = TestSupport::PixelFromTop(a, x, y), q = TestSupport::PixelFromTop(b, x, y);
            differing += std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24 ? 1 : 0;
            green += q.g > q.r + 15 && q.g > q.b + 5 ? 1 : 0;
        }
    EXPECT_LT(differing, a.width * a.height / 200) << first << " and " << second << " differ";
    // The gate's moss green came back with it.
    EXPECT_GT(green, 300);
}

TEST_F(ProjectRestore, AnElementWhoseProductIsUnknownIsSkippedAndKept) {
    std::filesystem::create_directories(ElementFile().parent_path());
    TestSupport::WriteTextFile(ElementFile(), TestSupport::ReadTextFile(TestSupport::SharedTestData("xml/project_three_elements.xml")));
    const ProcessResult run = Run(
        "project-open Trois\n"
        "wait-idle\n"
        "element-add VoletPersienne\n"
        "project-save\n");
    if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "its product could not be loaded; its record is kept as it was")) << run.output;
    const auto shared = Configurator::XProject::Load(TestSupport::SharedTestData("xml/project_three_elements.xml").string());
    const auto project = Configurator::XProject::Load(ElementFile().string());
    ASSERT_EQ(project.elementList.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(project.elementList[i].configID, shared.elementList[i].configID);
        EXPECT_EQ(project.elementList[i].productReference, shared.elementList[i].productReference);
        EXPECT_EQ(project.elementList[i].modifications.idList, shared.elementList[i].modifications.idList);
    }
    EXPECT_EQ(project.elementList[3].productReference, "VoletPersienne");
}

}  // namespace
