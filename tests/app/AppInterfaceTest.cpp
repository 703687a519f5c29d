// Accueil's link to the maker's site and the script's scene and address commands, run as the
// program: the link hands the configured address to the desktop, scenes load and unload by name
// or number, and refused addresses or unknown scenes fail the run with the reason.
#include <gtest/gtest.h>

#include <string>

#include "AppProcess.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

class AppInterface : public testing::Test {
protected:
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 1280x720 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    TestSupport::TempDir data_;
};

TEST_F(AppInterface, TheMakersSiteOpensFromAccueil) {
    const ProcessResult run = Run("wait-idle\ntap-text Site du fabricant\nframes 1\nlog WebView - opening https://atelier-clotures.example\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(AppInterface, ScenesLoadAndUnloadByNameOrNumber) {
    const ProcessResult run = Run(
        "scenes\nlog Scene 0: EmptyScene\n"
        "scene-load 0\nscenes\nlog Scene 0: EmptyScene (loaded)\n"
        "scene-unload EmptyScene\nlog Scenes - unloaded EmptyScene\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(AppInterface, RefusedRequestsFailTheRunWithTheirReason) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {"open-url file:///etc/passwd\n", "open-url: file:///etc/passwd was not opened"},
        {"scene-load Lune\n", "scene-load: no scene Lune"},
        {"scene-load 9\n", "scene-load: no scene 9"},
        {"scene-unload EmptyScene\n", "scene-unload: EmptyScene is not loaded"},
        {"scene-load EmptyScene\nscene-load EmptyScene\n", "scene-load: EmptyScene is loaded already"},
        {"scenes now\n", "scenes takes no argument"},
        {"open-url\n", "open-url needs an address"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Run(c.script);
        EXPECT_NE(run.exitCode, 0) << c.script;
        EXPECT_TRUE(Contains(run.output, c.reason)) << c.script << run.output;
    }
}

}  // namespace
