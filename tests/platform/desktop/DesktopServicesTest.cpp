// The desktop's helper programs: arguments passed one by one (never through a shell), output
// collected, a time limit that ends the child, missing programs said at once; the portal's
// request options and answers; and what the system services say when no helper is there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/desktop/ProgramRun.h"
#include "platform/desktop/SystemDesktopServices.h"
#include "support/TestSupport.h"

namespace {

using Engine::RunProgram;

TEST(ProgramRunTest, ArgumentsReachTheProgramAsTheyAre) {
    const auto run = RunProgram({"printf", "%s|%s", "$(echo no); rm -rf x", "a b"}, 10.0);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "$(echo no); rm -rf x|a b");
    EXPECT_EQ(RunProgram({"sh", "-c", "exit 3"}, 10.0).exitCode, 3);
}

TEST(ProgramRunTest, AMissingProgramIsSaidAndASlowOneIsEnded) {
    const auto missing = RunProgram({"quorvel-no-such-helper", "x"}, 10.0);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, "quorvel-no-such-helper is not installed");
    const auto began = std::chrono::steady_clock::now();
    const auto slow = RunProgram({"sleep", "30"}, 0.3);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_EQ(slow.error, "sleep did not finish within 0 s");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}

TEST(ProgramRunTest, AStreamGivesLinesAsTheyCome) {
    Engine::ProgramStream stream({"sh", "-c", "echo one; echo two; sleep 30"});
    ASSERT_TRUE(stream.IsRunning());
    std::string line;
    ASSERT_TRUE(stream.ReadLine(line, 5.0));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(stream.ReadLine(line, 5.0));
    EXPECT_EQ(line, "two");
    EXPECT_FALSE(stream.ReadLine(line, 0.2));  // nothing more yet; the destructor ends the child
}

TEST(PortalTextTest, OptionsAndAnswers) {
    const std::string options = Engine::PortalOptions("tok1", {"Images (*.jpg)", {"*.jpg", "*.png"}}, "Untitled.png");
    EXPECT_EQ(options, "{'handle_token': <'tok1'>, 'filters': <[('Images (*.jpg)', [(uint32 0, '*.jpg'), (uint32 0, '*.png')])]>, "
                       "'current_name': <'Untitled.png'>}");
    EXPECT_EQ(Engine::PortalOptions("t", {"it's", {}}, ""), "{'handle_token': <'t'>}");
    struct Case { const char* line; const char* path; };
    const Case cases[] = {
        {"/org/freedesktop/portal/desktop/request/1_5/tok1: org.freedesktop.portal.Request.Response (uint32 0, {'uris': <['file:///home/a/Photo%20jardin.jpg']>})",
         "/home/a/Photo jardin.jpg"},
        {"/org/freedesktop/portal/desktop/request/1_5/tok1: org.freedesktop.portal.Request.Response (uint32 1, {})", ""},
        {"/org/freedesktop/portal/desktop/request/1_5/tok1: org.freedesktop.portal.Request.Response (uint32 0, {'uris': <['file://host/x.jpg']>})", ""},
        {"no answer here", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::PortalResponsePath(c.line), c.path) << c.line;
}

TEST(SystemDesktopServicesTest, WithoutHelpersEveryRequestSaysWhyAtOnce) {
    TestSupport::TempDir empty;
    const std::string keptPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* keptBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string bus = keptBus ? keptBus : "";
    setenv("PATH", empty.Path().c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Engine::SystemDesktopServices desktop;
    const Engine::DialogAnswer open = desktop.OpenFile("Photo", {"Images", {"*.jpg"}});
    EXPECT_FALSE(open.Chosen());
    EXPECT_EQ(open.error, "no file dialog is available: neither the desktop portal nor zenity answers");
    EXPECT_EQ(desktop.ComposeMail("Projet", "", "/tmp/a.jpg"), "xdg-email is not installed");
    EXPECT_EQ(desktop.OpenWithDesktop("https://example.org"), "xdg-open is not installed");
    EXPECT_EQ(desktop.PicturesFolder(), "");
    std::string error;
    EXPECT_EQ(desktop.ShowMessage("Bonjour", "Titre", Engine::MessageButtons::OK, &error), Engine::MessageAnswer::None);
    EXPECT_EQ(error, "zenity is not installed");
    setenv("PATH", keptPath.c_str(), 1);
    if (keptBus) setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
}

}  // namespace
