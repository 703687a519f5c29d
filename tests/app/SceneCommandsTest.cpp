// The small scene components as a user reaches them: the configurator's "Rotation" button and
// the script commands transfer-model, parts and drive, read and then played
// headless in the app.
#include <gtest/gtest.h>

#include <string>

#include "AppProcess.h"
#include "Script.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;
using Kind = App::ScriptCommand::Kind;

TEST(SceneCommands, AreReadWithTheirArguments) {
    const App::Script script =
        App::ParseScript("transfer-model\nparts hide PoteauG  R#Vg1\nparts show PoteauG\ndrive 250.5\ndrive 0\n", "s.txt");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 5u);
    for (const auto& command : script.commands) EXPECT_EQ(command.kind, Kind::Scene);
    EXPECT_EQ(script.commands[0].id, "transfer-model");
    EXPECT_EQ(script.commands[1].id, "parts");
    EXPECT_EQ(script.commands[1].count, 0);
    // Both spaces between the names survive, so the parser hands over the rest of the line as
    // written and does not split it into names.
    EXPECT_EQ(script.commands[1].text, "PoteauG  R#Vg1");
    EXPECT_EQ(script.commands[2].count, 1);
    EXPECT_EQ(script.commands[2].text, "PoteauG");
    EXPECT_EQ(script.commands[3].id, "drive");
    EXPECT_FLOAT_EQ(script.commands[3].from.x, 250.5f);
    EXPECT_FLOAT_EQ(script.commands[4].from.x, 0.0f);
}

// A bad line leaves no commands at all, so a faulty script cannot run in part. The messages quote
// the whole argument text. A lone hide lacks names, hidden must not pass for hide, and a power
// must be one finite number with nothing after it, which rules out 10x and inf.
TEST(SceneCommands, BadArgumentsAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"transfer-model now\n", "s.txt:1: transfer-model takes no argument, not 'now'"},
        {"parts hide\n", "s.txt:1: parts needs hide or show and the names of parts, not 'hide'"},
        {"parts PoteauG\n", "s.txt:1: parts needs hide or show and the names of parts, not 'PoteauG'"},
        {"parts hidden PoteauG\n", "s.txt:1: parts needs hide or show and the names of parts, not 'hidden PoteauG'"},
        {"drive\n", "s.txt:1: drive needs a power of 0 or more, not ''"},
        {"drive -1\n", "s.txt:1: drive needs a power of 0 or more, not '-1'"},
        {"drive fast\n", "s.txt:1: drive needs a power of 0 or more, not 'fast'"},
        {"drive 10x\n", "s.txt:1: drive needs a power of 0 or more, not '10x'"},
        {"drive inf\n", "s.txt:1: drive needs a power of 0 or more, not 'inf'"},
    };
    for (const Case& c : cases) {
        const App::Script script = App::ParseScript(c.text, "s.txt");
        EXPECT_EQ(script.error, c.error) << c.text;
        EXPECT_TRUE(script.commands.empty()) << c.text;
    }
}

class SceneCommandsRun : public testing::Test {
protected:
    // The script lies in the same directory the app gets as its data directory. A test that calls
    // this twice writes the same file name again, and its second run meets whatever data the first
    // one left.
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 640x360 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    TestSupport::TempDir data_;
};

TEST_F(SceneCommandsRun, ACopyIsShownItsPartsHiddenAndItDrivesAway) {
    const ProcessResult run = Run(
        "wait-idle\ntransfer-model\nframes 1\ntransfer-model\nframes 1\nlog TransferModel - portail copied under Montage\n"
        "parts hide PoteauG PoteauD R#Vg1\nlog hides 3 objects\n"
        "parts show PoteauG\nlog shows 1 objects\n"
        "drive 1000\nframes 10\nlog ManageRigidBodies - Montage has a rigid body of 1000\n"
        "drive 0\nframes 3\nlog Montage :( :( no engine :( :(\n");
    // This must hold before the next check means anything: find and rfind also agree when the text
    // is absent, as both give npos. That the body is reported at all rests on the log step in the
    // script.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // One body, however often it is driven.
    EXPECT_EQ(run.output.find("has a rigid body"), run.output.rfind("has a rigid body"));
}

TEST_F(SceneCommandsRun, MissingPartsOrNoCopyToDriveFailTheRun) {
    // Each run holds one failing command, so the exit code and the message can only belong to that
    // command.
    const ProcessResult parts = Run("wait-idle\nparts hide Lucarne\n");
    EXPECT_NE(parts.exitCode, 0);
    EXPECT_TRUE(Contains(parts.output, "the product has no part named Lucarne")) << parts.output;
    const ProcessResult drive = Run("wait-idle\ndrive 10\n");
    EXPECT_NE(drive.exitCode, 0);
    EXPECT_TRUE(Contains(drive.output, "no snap group in the scene")) << drive.output;
}

// The button is tapped three times: on, off, and on again. The product is therefore still turning
// when Retour leaves the screen, which must give the second "rotation off".
TEST_F(SceneCommandsRun, TheRotationButtonTurnsTheProductUntilTheScreenIsLeft) {
    const ProcessResult run = Run(
        "wait-idle\nshow Configurateur\nframes 1\ntap-text Rotation\nframes 5\nlog Configurateur - rotation on\n"
        "tap-text Rotation\nframes 1\nlog Configurateur - rotation off\n"
        "tap-text Rotation\nframes 2\ntap-text Retour\nframes 1\nscreen\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t offs = 0;
    // Searching on from at + 1 steps past the match just counted. The whole output is searched, so
    // any new message containing "rotation off" would change the count.
    for (std::size_t at = run.output.find("rotation off"); at != std::string::npos; at = run.output.find("rotation off", at + 1)) ++offs;
    EXPECT_EQ(offs, 2u) << "leaving the screen stops the rotation";
}

}  // namespace
