// Web pages: which addresses go to the system and which are refused before anything runs, and a
// failure of the system's browser reported as such.
#include "ui/WebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/desktop/FakeDesktopServices.h"

namespace {

using Configurator::WebView;

class FailingDesktop : public Engine::FakeDesktopServices {
public:
    std::string OpenWithDesktop(const std::string& pathOrUrl) override {
        FakeDesktopServices::OpenWithDesktop(pathOrUrl);
        return "xdg-open is not installed";
    }
};

class WebViewTest : public testing::Test {
protected:
    void SetUp() override { Engine::DesktopServices::SetCurrent(desktop); }
    void TearDown() override { Engine::DesktopServices::SetCurrent(nullptr); }
    std::shared_ptr<Engine::FakeDesktopServices> desktop = std::make_shared<Engine::FakeDesktopServices>();
};

TEST_F(WebViewTest, OnlyWebAndMailAddressesReachTheSystem) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://atelier-clotures.example/aide", true},
        {"HTTP://atelier-clotures.example", true},
        {"http://user@atelier.example:8080/a?b#c", true},
        {"mailto:contact@atelier-clotures.example", true},
        {"", false},
        {"atelier-clotures.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"mailto:", false},
        {"https://atelier.example/a b", false},
        {"https://atelier.example/\n--version", false},
        {"ftp://atelier.example", false},
    };
    for (const Case& c : cases) {
        desktop->requests.clear();
        Engine::Log::Capture log;
        EXPECT_EQ(WebView::OpenExternal(c.url), c.opened) << c.url;
        EXPECT_EQ(WebView::ShowWebPage(c.url), c.opened) << c.url;
        if (c.opened) {
            ASSERT_EQ(desktop->requests.size(), 2u) << c.url;
            EXPECT_EQ(desktop->requests[0].kind, "show");
            EXPECT_EQ(desktop->requests[0].detail, c.url);
        } else {
            EXPECT_TRUE(desktop->requests.empty()) << c.url;
            EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "WebView - refused to open"), 2) << c.url;
        }
    }
}

TEST_F(WebViewTest, ASystemThatCannotOpenThePageIsReported) {
    auto failing = std::make_shared<FailingDesktop>();
    Engine::DesktopServices::SetCurrent(failing);
    Engine::Log::Capture log;
    EXPECT_FALSE(WebView::OpenExternal("https://atelier.example"));
    EXPECT_EQ(failing->requests.size(), 1u);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "xdg-open is not installed"), 1);
}

}  // namespace
