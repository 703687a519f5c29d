// The configuration menu in the built program, driven by taps: a choice made through the panel
// reaches the product, and a choice that does not fit is reverted from the dialog.
#include <gtest/gtest.h>

#include "AppProcess.h"
#include "support/GlRequirement.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;

TEST(MenuScript, ChoicesMadeByTapsReachTheProductAndARefusedOneIsReverted) {
    TestSupport::TempDir data;
    // The configurator, where the menu stands, is opened from the catalogue; then, in points at
    // 640 x 360, the grid's cells (two columns at x 492 and 588, rows
    // at y 80 and 125), the dialog's "Annuler mon choix" at (393, 210), "Retour" at (468, 42).
    TestSupport::WriteTextFile(data / "script.txt",
                               "product PortailLisse\n"
                               "wait-idle\n"
                               "tap-text Catalogue\n"
                               "frames 2\n"
                               "tap-text Portail battant Lisse\n"
                               "wait-idle\n"
                               "frames 3\n"
                               "tap 492 80\n"
                               "frames 3\n"
                               "tap 588 125\n"
                               "wait-idle\n"
                               "log RegisterSelection formes GA\n"
                               "tap 468 42\n"
                               "frames 2\n"
                               "tap 588 80\n"
                               "frames 3\n"
                               "tap 492 125\n"
                               "frames 3\n"
                               "tap 588 80\n"
                               "wait-idle\n"
                               "log RegisterSelection coloris bois_noyer\n"
                               "frames 2\n"
                               "tap 393 210\n"
                               "wait-idle\n"
                               "log RevertToValidConfiguration >> coloris:RAL7016\n"
                               "selections\n");
    const AppTest::ProcessResult run = AppTest::RunApp("--size 640x360 --data-dir " + data.Path().string() + " --script " +
                                                       (data / "script.txt").string());
    if (Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "[I] Selection coloris = RAL7016")) << run.output;
    EXPECT_TRUE(Contains(run.output, "[I] Selection formes = GA")) << run.output;
    EXPECT_FALSE(Contains(run.output, "[E]")) << run.output;
}

}  // namespace
