// Runs the built program the way the README's run command does, headless.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TestSupport.h"

namespace {

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

ProcessResult RunApp(const std::string& arguments) {
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + QUORVEL_APP_EXECUTABLE + " " +
                                arguments + " 2>&1";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(AppRun, HeadlessRunMakesTheAskedFramesAndExitsCleanly) {
    TestSupport::TempDir data;
    const ProcessResult run = RunApp("--frames 3 --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Quorvel configurator starting (headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stopped after 3 frames"), std::string::npos) << run.output;
}

TEST(AppRun, BadFlagExitsWithUsage) {
    const ProcessResult run = RunApp("--frames lots");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("usage: quorvel"), std::string::npos) << run.output;
}

}  // namespace
