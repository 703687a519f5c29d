// Projects made, saved and reopened by scripted runs of the built program: the element file a
// first run writes is what a second run opens; refused names and missing or damaged projects fail
// the run with the reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppProcess.h"
#include "Script.h"
#include "project/XProject.h"
#include "support/GlRequirement.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

// The parser alone, without starting the program. A project name is the rest of the line, blanks
// and apostrophe included, while project-save refuses such a rest and the other commands here
// refuse an empty one.
TEST(ProjectScriptLines, ReadProjectCommandsWithNamesThatHoldBlanks) {
    const App::Script script = App::ParseScript("project-new Maison d'été\nproject-save\nproject-open Cour 2\n", "s.txt");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].name, "project-new");
    EXPECT_EQ(script.commands[0].text, "Maison d'été");
    EXPECT_EQ(script.commands[1].name, "project-save");
    EXPECT_EQ(script.commands[2].name, "project-open");
    EXPECT_EQ(script.commands[2].text, "Cour 2");
    EXPECT_EQ(App::ParseScript("project-open\n", "s.txt").error, "s.txt:1: project-open needs a project name");
    EXPECT_EQ(App::ParseScript("project-save now\n", "s.txt").error, "s.txt:1: project-save takes no argument, not 'now'");
    const App::Script add = App::ParseScript("element-add ClotureRigide\n", "s.txt");
    ASSERT_EQ(add.commands.size(), 1u);
    EXPECT_EQ(add.commands[0].name, "element-add");
    EXPECT_EQ(add.commands[0].text, "ClotureRigide");
    EXPECT_EQ(App::ParseScript("element-add\n", "s.txt").error, "s.txt:1: element-add needs a keyword");
    EXPECT_EQ(App::ParseScript("configuration\n", "s.txt").error, "s.txt:1: configuration needs a configuration name");
}

// Each call of Run starts a new process on the same data directory, so a later run sees the
// projects, and the record of the last open one, that an earlier run left.
class ProjectScript : public testing::Test {
protected:
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 320x180 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    static bool NoContext(const ProcessResult& run) { return Contains(run.output, "no OpenGL context"); }
    // Where the program keeps a project's elements; tests also write here to plant a project that
    // the program did not make.
    std::filesystem::path ElementFile(const std::string& project) const { return data_ / "Projects" / project / "project.xml"; }

    TestSupport::TempDir data_;
};

// The product is configured with "product" and not added with element-add. The name holds a blank,
// an apostrophe and accented letters, so it is also tried as a directory name on disk.
TEST_F(ProjectScript, ANewProjectIsSavedAndReopensInTheNextRun) {
    const ProcessResult first = Run(
        "project-new Maison d'été\n"
        "product VoletPersienne\n"
        "wait-idle\n"
        "project-save\n"
        "log Project Maison d'été saved: \n");
    if (NoContext(first)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + first.output);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(std::filesystem::is_regular_file(ElementFile("Maison d'été"))) << first.output;
    // Read before the second run, which saves over this file and is compared with this text.
    const std::string saved = TestSupport::ReadTextFile(ElementFile("Maison d'été"));
    EXPECT_TRUE(Contains(saved, "<SerializableXProject ")) << saved;

    const ProcessResult second = Run(
        "project-open Maison d'été\n"
        "log Project Maison d'été opened: \n"
        "project-save\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Saved again with no product being configured: the same file.
    EXPECT_EQ(TestSupport::ReadTextFile(ElementFile("Maison d'été")), saved);
}

// The second script names no project: the program finds Cour by itself from what the first run
// left in the data directory. It has 0 elements because nothing was added before saving.
TEST_F(ProjectScript, TheLastOpenProjectReopensAtStart) {
    const ProcessResult first = Run("project-new Cour\nproject-save\n");
    if (NoContext(first)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + first.output);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const ProcessResult second = Run("frames 2\nlog PM - Reopening the last project: Cour\nlog Project Cour opened: 0 elements\n");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

// A project written by another implementation opens with all its elements and is saved back
// exactly as it was.
TEST_F(ProjectScript, AProjectFromElsewhereOpensAndSavesBackUnchanged) {
    // Handled as raw text and not as a loaded project, so a change in layout or field order would
    // fail the final comparison too.
    const std::string shared = TestSupport::ReadTextFile(TestSupport::SharedTestData("xml/project_three_elements.xml"));
    // The directory and its element file are all that is made by hand, so a project can be opened
    // without having been created by project-new.
    std::filesystem::create_directories(data_ / "Projects" / "Chantier");
    TestSupport::WriteTextFile(ElementFile("Chantier"), shared);
    const ProcessResult run = Run(
        "project-open Chantier\n"
        "log Project Chantier opened: 3 elements\n"
        "project-save\n"
        "log Project Chantier saved: 3 elements\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TestSupport::ReadTextFile(ElementFile("Chantier")), shared);
}

// Three elements become four with the clone and two after both deletions. The script has no
// project-save, yet the file is loaded afterwards: cloning and deleting must write it themselves.
TEST_F(ProjectScript, ElementsOfAnOpenProjectAreClonedAndDeleted) {
    std::filesystem::create_directories(data_ / "Projects" / "Chantier");
    TestSupport::WriteTextFile(ElementFile("Chantier"),
                               TestSupport::ReadTextFile(TestSupport::SharedTestData("xml/project_three_elements.xml")));
    const std::string gate = "3f2b8c1e-9a4d-4e7b-b1c2-5d6e7f8a9b0c";
    const ProcessResult run = Run(
        "project-open Chantier\n"
        "element-clone " + gate + "\n"
        "element-delete " + gate + "\n"
        "element-delete a0c4e6f1-2b3d-4c5e-8f90-123456789abc\n");
    if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto project = Configurator::XProject::Load(ElementFile("Chantier").string());
    ASSERT_EQ(project.elementList.size(), 2u);
    EXPECT_EQ(project.elementList[0].productReference, "CLOTURE_PANNEAU");
    // The untouched original comes first and the clone last, since a clone is added after the
    // existing elements.
    EXPECT_EQ(project.elementList[1].productReference, "PORTAIL_BATTANT_2V");
    ASSERT_TRUE(project.elementList[1].scene);
    // The clone is moved by 1 along x, 1.5 + 1 = 2.5, so that it does not cover its source. Both
    // values are exact in binary, which allows the plain comparison.
    EXPECT_EQ(project.elementList[1].scene->pos.x, 2.5f);  // the source stood at x = 1.5
    // A clone needs an id of its own; with the source's id, the deletion that follows in the
    // script could not tell them apart.
    EXPECT_NE(project.elementList[1].configID, gate);

    // A new process looks for the deleted id, which proves that the deletion reached the file.
    const ProcessResult missing = Run("project-open Chantier\nelement-delete " + gate + "\n");
    EXPECT_NE(missing.exitCode, 0) << missing.output;
    EXPECT_TRUE(Contains(missing.output, "element-delete: no saved element has the id")) << missing.output;
}

// The cases share one data directory, so their order matters. The bare project-save needs a start
// with no project to reopen; the first two cases leave none, while the last one creates Cour and
// therefore stands after it.
TEST_F(ProjectScript, RefusedNamesAndMissingOrDamagedProjectsFailTheRun) {
    const struct {
        std::string script;
        std::string reason;
    } cases[] = {
        {"project-new ../dehors\n", "project-new ../dehors: PM - Invalid project name"},
        {"project-open Absent\n", "project-open Absent: PM - Project does not exist"},
        {"project-save\n", "project-save: no project is open"},
        {"project-new Cour\nproject-new Cour\n", "project-new Cour: PM - Project already exists"},
    };
    for (const auto& c : cases) {
        // Names the script in each failure message, as the checks below are the same for every
        // case.
        SCOPED_TRACE(c.script);
        const ProcessResult run = Run(c.script);
        if (NoContext(run)) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_TRUE(Contains(run.output, c.reason)) << run.output;
    }
    std::filesystem::create_directories(data_ / "Projects" / "Abime");
    // Cut off in the middle: neither of the two opened tags is closed. The run has to fail with
    // the path of the file, not open an empty project.
    TestSupport::WriteTextFile(ElementFile("Abime"), "<SerializableXProject><elementList>");
    const ProcessResult damaged = Run("project-open Abime\n");
    EXPECT_NE(damaged.exitCode, 0) << damaged.output;
    EXPECT_TRUE(Contains(damaged.output, "Project file " + ElementFile("Abime").string() + " could not be read")) << damaged.output;
    // From the Projects directory, "../dehors" would lead to this path, so its absence shows that
    // the refused name created nothing outside.
    EXPECT_FALSE(std::filesystem::exists(data_ / "dehors"));
}

}  // namespace
