// Browser downloads outside the browser, and the media type a download is offered with.
#include "platform/core/BrowserFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Engine;

// Without a browser, calls must report failure through their result even with valid arguments, so
// a caller can tell that nothing was offered.
TEST(BrowserFiles, OutsideTheBrowserNothingIsOffered) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_FALSE(BrowserFiles::Available());
    EXPECT_FALSE(BrowserFiles::OfferDownload(bytes, "a.png", "image/png"));
    EXPECT_FALSE(BrowserFiles::OpenTab("https://example.org/"));
}

TEST(BrowserFiles, DownloadsCarryTheMediaTypeOfTheirExtension) {
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"capture.png", "image/png"}, {"Capture.JPG", "image/jpeg"}, {"projet.xml", "application/xml"},
        {"notes.txt", "text/plain"},  {"archive.tar.zip", "application/zip"}, {"mesh.dat", "application/octet-stream"},
        {"README", "application/octet-stream"}, {"trailing.", "application/octet-stream"},
    };
    // Only the part after the last dot counts, in either case: "archive.tar.zip" is a zip and
    // "Capture.JPG" a JPEG. An unknown, missing or empty extension gives the general binary type.
    for (const auto& c : cases) EXPECT_EQ(BrowserFiles::MediaTypeOf(c.name), c.type) << c.name;
}

}  // namespace
