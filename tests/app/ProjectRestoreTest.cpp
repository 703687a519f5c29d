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

// Reads the whole file in binary mode and decodes it. A path that cannot be opened gives an empty
// byte list here, so callers check the picture's size before comparing pixels.
Engine::Picture ReadPicture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Engine::ImageCodec::Decode(bytes).image;
}

// Runs the program as a separate process against one temporary data directory. Nothing but the
// files in that directory passes from one run to the next, which is what makes a second run a true
// reopening.
class ProjectRestore : public testing::Test {
protected:
    // Overwrites the script of the previous run and waits for the program's output and exit code.
    // The window size fixes the size of the screenshots compared later.
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 480x270 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    // The project name is fixed, so the scripts of this fixture have to create or open "Trois" for
    // this path to be the file they write.
    std::filesystem::path ElementFile() const { return data_ / "Projects" / "Trois" / "project.xml"; }

    TestSupport::TempDir data_;
};

TEST_F(ProjectRestore, AReopenedProjectLooksAsItWasSaved) {
    const std::string first = (data_ / "first.png").string(), second = (data_ / "second.png").string();
    // A selection goes to the element added last: RAL6005 to the first gate, RAL3004 to the
    // PortillonBarreaux. ClotureRigide is followed directly by another element-add and so receives
    // none.
    const ProcessResult made = Run(
        "project-new Trois\n"
        "wait-idle\n"
        "element-add PortailAjoureBarreaux\n"
        "wait-idle\n"
        "select coloris RAL6005\n"
        "element-add ClotureRigide\n"
        "element-add PortillonBarreaux\n"
        "select coloris RAL3004\n"
        "wait-idle\n"
        "project-save\n"
        "log Elements in the scene saved: 3\n"
        "screenshot " + first + "\n");
    // Looked at before the exit code, so that a machine without OpenGL is reported as such and not
    // as a failed run.
    if (Contains(made.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + made.output);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const auto saved = Configurator::XProject::Load(ElementFile().string());
    ASSERT_EQ(saved.elementList.size(), 3u);
    EXPECT_EQ(saved.elementList[0].productReference, "PortailAjoureBarreaux");
    EXPECT_EQ(saved.elementList[0].modifications.GetByID("coloris"), "RAL6005");
    EXPECT_EQ(saved.elementList[1].productReference, "ClotureRigide");
    // An empty list shows that the colour chosen for the gate before it did not carry over to this
    // element.
    EXPECT_TRUE(saved.elementList[1].modifications.idList.empty());
    EXPECT_EQ(saved.elementList[2].modifications.GetByID("coloris"), "RAL3004");
    // Side by side, left to right.
    ASSERT_TRUE(saved.elementList[0].scene && saved.elementList[1].scene && saved.elementList[2].scene);
    // Each element has to stand more than one unit to the right of the one before it; equal or
    // nearly equal positions would mean they were placed on top of each other.
    EXPECT_LT(saved.elementList[0].scene->pos.x + 1.0f, saved.elementList[1].scene->pos.x);
    EXPECT_LT(saved.elementList[1].scene->pos.x + 1.0f, saved.elementList[2].scene->pos.x);
    // Kept now, because the second run saves over the same file.
    const std::string file = TestSupport::ReadTextFile(ElementFile());

    // The picture is taken before saving, so it shows what was rebuilt from the first run's file
    // alone.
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
    // Equal sizes are a precondition of the loop below, which reads both pictures at the same
    // coordinates.
    ASSERT_EQ(a.width, 480);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    int differing = 0, red = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const TestSupport::Pixel p = TestSupport::PixelFromTop(a, x, y), q = TestSupport::PixelFromTop(b, x, y);
            // A pixel counts once if at least one channel is off by more than 24, which lets small
            // rendering differences pass. Green 20 against 50 differs by 30 and counts; 20 against
            // 40 does not.
            differing += std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24 ? 1 : 0;
            // Counted in the second picture only. Red must lead green by more than 50 and blue by
            // more than 40: (120, 40, 60) counts, (100, 60, 50) does not, as 100 is below 110.
            red += q.r > q.g + 50 && q.r > q.b + 40 ? 1 : 0;
        }
    // Half a percent of the picture may differ: at 480x270 that is 129600 / 200 = 648 pixels. A
    // missing or displaced product would be expected to change far more.
    EXPECT_LT(differing, a.width * a.height / 200) << first << " and " << second << " differ";
    // The pedestrian gate's purple red sheet (RAL 3004) came back with it.
    EXPECT_GT(red, 100);
}

// The shared project names products this catalogue cannot load. Opening it must not fail the run,
// and saving must write those records back instead of dropping what is not in the scene.
TEST_F(ProjectRestore, AnElementWhoseProductIsUnknownIsSkippedAndKeptAsItWas) {
    std::filesystem::create_directories(ElementFile().parent_path());
    TestSupport::WriteTextFile(ElementFile(), TestSupport::ReadTextFile(TestSupport::SharedTestData("xml/project_three_elements.xml")));
    // The new element is added after the failed restore, and then an edit of one of the unloadable
    // elements is tried. The run still has to end with exit code 0.
    const ProcessResult run = Run(
        "project-open Trois\n"
        "wait-idle\n"
        "element-add VoletPersienne\n"
        // Not in the scene: it is rebuilt, which fails; the shutter stays the product configured.
        "element-edit 3f2b8c1e-9a4d-4e7b-b1c2-5d6e7f8a9b0c\n"
        "project-save\n");
    if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "its product could not be loaded; its record is kept as it was")) << run.output;
    const auto shared = Configurator::XProject::Load(TestSupport::SharedTestData("xml/project_three_elements.xml").string());
    const auto project = Configurator::XProject::Load(ElementFile().string());
    // The three records that could not be shown plus the shutter added by the script.
    ASSERT_EQ(project.elementList.size(), 4u);
    // Compared with the shared file, not with literals. Both sides go through the same loader, so
    // even the position can be checked for exact equality.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(project.elementList[i].configID, shared.elementList[i].configID);
        EXPECT_EQ(project.elementList[i].productReference, shared.elementList[i].productReference);
        EXPECT_EQ(project.elementList[i].modifications.idList, shared.elementList[i].modifications.idList);
        ASSERT_TRUE(project.elementList[i].scene && shared.elementList[i].scene);
        EXPECT_EQ(project.elementList[i].scene->pos.x, shared.elementList[i].scene->pos.x);
    }
    EXPECT_EQ(project.elementList[3].productReference, "VoletPersienne");
}

// A clone stands in the scene beside its source; a deleted element leaves it, so that saving
// does not bring it back.
TEST_F(ProjectRestore, ClonedElementsAreShownAndDeletedOnesStayDeleted) {
    // Clone and delete are given no id here. The count goes from two to three with the clone and
    // back to two with the deletion; saving after each step would reveal a deleted element written
    // back from the scene.
    const ProcessResult run = Run(
        "project-new Trois\n"
        "wait-idle\n"
        "element-add PortailAjoureBarreaux\n"
        "wait-idle\n"
        "element-add ClotureRigide\n"
        "project-save\n"
        "element-clone\n"
        "wait-idle\n"
        "log Project restored: 3 elements in the scene\n"
        "project-save\n"
        "element-delete\n"
        "log leaves the scene: the project no longer holds it\n"
        "project-save\n"
        "log Elements in the scene saved: 2\n");
    if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto project = Configurator::XProject::Load(ElementFile().string());
    ASSERT_EQ(project.elementList.size(), 2u);
    EXPECT_EQ(project.elementList[0].productReference, "PortailAjoureBarreaux");
    // One gate and one ClotureRigide remain, so the deletion took one of the two ClotureRigide and
    // left the gate alone.
    EXPECT_EQ(project.elementList[1].productReference, "ClotureRigide");
}

// An element standing beside the configured product becomes the configured one: selections go to
// its record, and the others keep theirs.
TEST_F(ProjectRestore, AnElementOfTheSceneIsEditedAgain) {
    const ProcessResult made = Run(
        "project-new Trois\n"
        "wait-idle\n"
        "element-add PortailAjoureBarreaux\n"
        "wait-idle\n"
        "element-add PortillonBarreaux\n"
        "select coloris RAL3004\n"
        "project-save\n");
    if (Contains(made.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + made.output);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const auto saved = Configurator::XProject::Load(ElementFile().string());
    ASSERT_EQ(saved.elementList.size(), 2u);
    // The ids are made during the first run, so they are read from its file and put into the
    // second script.
    const std::string gate = saved.elementList[0].configID, wicket = saved.elementList[1].configID;

    // Switches the configured element twice in one run: the colour is chosen while the gate is
    // configured, the sheet while the wicket is.
    const ProcessResult edited = Run(
        "project-open Trois\n"
        "element-edit " + gate + "\n"
        "log Element " + gate + " (PortailAjoureBarreaux) is being configured\n"
        "select coloris RAL7016\n"
        "element-edit " + wicket + "\n"
        "select toles tal_lisse\n"
        "project-save\n");
    ASSERT_EQ(edited.exitCode, 0) << edited.output;
    const auto project = Configurator::XProject::Load(ElementFile().string());
    ASSERT_EQ(project.elementList.size(), 2u);
    EXPECT_EQ(project.elementList[0].configID, gate);
    EXPECT_EQ(project.elementList[0].modifications.GetByID("coloris"), "RAL7016");
    // An option without a selection reads as an empty string: the sheet chosen for the wicket must
    // not reach the gate.
    EXPECT_EQ(project.elementList[0].modifications.GetByID("toles"), "");
    EXPECT_EQ(project.elementList[1].configID, wicket);
    // The colour from the first run stays when the second run adds another option to the same
    // record.
    EXPECT_EQ(project.elementList[1].modifications.GetByID("coloris"), "RAL3004");
    EXPECT_EQ(project.elementList[1].modifications.GetByID("toles"), "tal_lisse");

    // An id that is in no record fails the run, unlike an id whose record exists but whose product
    // cannot be loaded.
    const ProcessResult unknown = Run("project-open Trois\nelement-edit 0f6c2a1e-5d4b-4c3a-9b8e-7f6a5b4c3d2e\n");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_TRUE(Contains(unknown.output, "element-edit: no saved element has the id")) << unknown.output;
}

// A prebuilt configuration from the shipped assets, its template path written by the other
// runtime, is built and shown beside the products; one that is missing shows nothing.
TEST_F(ProjectRestore, APrebuiltConfigurationIsBuiltFromItsDescription) {
    // The assets are copied into the temporary directory, so the test can add a configuration
    // without changing those beside the built program. The copy must be recursive, as the assets
    // lie in subdirectories.
    const std::filesystem::path assets = data_ / "assets";
    std::filesystem::copy(std::filesystem::path(QUORVEL_APP_EXECUTABLE).parent_path() / "assets", assets,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(assets / "configs");
    // Two components: the first points to a prefab and is to be built; the second names a template
    // that does not exist and is to be skipped without losing the first.
    TestSupport::WriteTextFile(assets / "configs" / "Lisse_Prebati.xml",
                               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XProduct>\n  <name>Portail_Lisse_Prebati</name>\n"
                               "  <type>Static</type>\n  <staticDescription>\n    <modele>Lisse</modele>\n    <type>Portail</type>\n"
                               "    <components>\n      <StaticProductComponent>\n        <name>Portail</name>\n"
                               "        <template>3D/Portail/PortailLisse.prefab</template>\n"
                               "        <scale><x>1</x><y>1</y><z>1</z></scale>\n"
                               "        <orientation><x>0</x><y>0</y><z>0</z><w>1</w></orientation>\n"
                               "      </StaticProductComponent>\n      <StaticProductComponent>\n        <name>Poignée</name>\n"
                               "        <template>Templates/Poignee.fbx</template>\n      </StaticProductComponent>\n"
                               "    </components>\n  </staticDescription>\n</XProduct>\n");
    // The skipped component is reported by its template path without the extension:
    // Templates/Poignee.fbx becomes Templates/Poignee. Asking for the absent configuration is
    // logged but does not fail the run.
    TestSupport::WriteTextFile(data_ / "script.txt",
                               "wait-idle\n"
                               "configuration Lisse_Prebati\n"
                               "log Configuration Lisse_Prebati shown: Portail_Lisse_Prebati\n"
                               "log XProduct - element Poignée skipped: no template at Templates/Poignee\n"
                               "configuration Absente\n"
                               "log Configuration Absente not shown\n");
    // Started directly and not through Run, because this test has to pass its own assets
    // directory.
    const ProcessResult run = AppTest::RunApp("--size 320x180 --assets " + assets.string() + " --data-dir " + data_.Path().string() +
                                              " --script " + (data_ / "script.txt").string());
    if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
