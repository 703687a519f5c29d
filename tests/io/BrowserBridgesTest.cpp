// The browser bridges outside the browser: each says it cannot and keeps nothing; downloads are
// offered with the media type of their extension.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "io/WebGLFileSaver.h"
#include "io/WebGLManager.h"
#include "platform/core/Log.h"

namespace {

using Level = Engine::Log::Level;

TEST(BrowserBridges, OutsideTheBrowserEachSaysItCannot) {
    // Each case pairs one bridge call with the exact warning it must log; the calls are wrapped as
    // functions so that the loop runs them under a capture.
    const struct {
        std::function<void()> call;
        const char* warning;
    } cases[] = {
        {[] { WebGLFileSaver::SaveFile("text", "notes.txt", "text/plain"); }, "Saving must be on a WebGL build."},
        {[] { WebGLManager::OpenBrowserTab("https://example.org/"); }, "OpenBrowserTab is not compatible with this platform"},
        {[] { WebGLManager::MakeAvailableForDownload("a.png", {1, 2, 3}); }, "MakeAvailableForDownload is not compatible with this platform"},
    };
    EXPECT_FALSE(WebGLFileSaver::IsSavingSupported());
    for (const auto& c : cases) {
        // A new capture for each call, so a warning from an earlier bridge cannot satisfy a later
        // one.
        Engine::Log::Capture log;
        c.call();
        EXPECT_TRUE(log.Has(Level::Warning, c.warning)) << c.warning;
        EXPECT_FALSE(log.Has(Level::Info, "Offered as a download")) << c.warning;
    }
}

TEST(BrowserBridges, DownloadsCarryTheMediaTypeOfTheirExtension) {
    // The case of the extension does not matter, and only the part after the last dot counts:
    // archive.tar.zip is a zip. An unknown extension, no dot at all, or nothing after the dot
    // gives the general binary type.
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"capture.png", "image/png"}, {"Capture.JPG", "image/jpeg"}, {"projet.xml", "application/xml"},
        {"notes.txt", "text/plain"},  {"archive.tar.zip", "application/zip"}, {"mesh.dat", "application/octet-stream"},
        {"README", "application/octet-stream"}, {"trailing.", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(WebGLManager::MediaTypeOf(c.name), c.type) << c.name;
}

}  // namespace
