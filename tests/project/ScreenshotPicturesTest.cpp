// The pictures that leave the app: screenshot and snapshot names (zero-padded or plain fields, the
// product's last path part), the transparent background from a render on black and one on white,
// and the mask and overlay applied after it.
#include <gtest/gtest.h>

#include "project/ScreenshotNames.h"
#include "project/TransparentComposition.h"

namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(ScreenshotNamesTest, ScreenshotsPadEveryFieldAndSnapshotsRunPlainNumbersTogether) {
    EXPECT_EQ(Configurator::ScreenshotFileName("scr", At(2024, 3, 7, 9, 5, 2)), "scr_20240307-09h05_02.jpg");
    EXPECT_EQ(Configurator::ScreenshotFileName("scr", At(2026, 12, 31, 23, 59, 59)), "scr_20261231-23h59_59.jpg");
    EXPECT_EQ(Configurator::ScreenshotFileName("scr", At(2027, 1, 1, 0, 0, 0)), "scr_20270101-00h00_00.jpg");
    struct Case { const char* path; const char* name; };
    const Case cases[] = {{"a/b/Model", "Model_202437952"}, {"a\\b\\Model", "Model_202437952"}, {"Model/", "Model_202437952"},
                          {"a//Model//", "Model_202437952"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(Configurator::SnapshotFileName(c.path, At(2024, 3, 7, 9, 5, 2)), c.name) << c.path;
}

// Two renders of one scene: an opaque grey square in the middle, a half-transparent red pixel, and
// background everywhere else.
struct Renders {
    Engine::Picture onBlack{4, 4};
    Engine::Picture onWhite{4, 4};
    Renders() {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool object = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                for (int c = 0; c < 3; ++c) {
                    onBlack.Pixel(x, y)[c] = object ? 100 : 0;
                    onWhite.Pixel(x, y)[c] = object ? 100 : 255;
                }
                onBlack.Pixel(x, y)[3] = onWhite.Pixel(x, y)[3] = 255;
            }
        // Red at half alpha: 0.5 * red over black, 0.5 * red + 0.5 * white over white.
        const std::uint8_t black[] = {100, 0, 0}, white[] = {228, 128, 128};
        for (int c = 0; c < 3; ++c) {
            onBlack.Pixel(3, 0)[c] = black[c];
            onWhite.Pixel(3, 0)[c] = white[c];
        }
    }
};

TEST(TransparentCompositionTest, AnOpaqueObjectHasAlphaOneAndTheBackgroundZero) {
    const Renders renders;
    const Engine::Picture out = Configurator::ComposeTransparent(renders.onBlack, renders.onWhite);
    ASSERT_EQ(out.width, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            if (x == 3 && y == 0) continue;
            const bool object = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(out.Pixel(x, y)[3], object ? 255 : 0) << x << "," << y;
            EXPECT_EQ(out.Pixel(x, y)[0], object ? 100 : 0);
        }
    // The half-transparent red: alpha 0.5, colour brought back to full red.
    EXPECT_NEAR(out.Pixel(3, 0)[3], 128, 1);
    EXPECT_NEAR(out.Pixel(3, 0)[0], 200, 2);
    EXPECT_EQ(out.Pixel(3, 0)[1], 0);
    EXPECT_TRUE(Configurator::ComposeTransparent(renders.onBlack, Engine::Picture(3, 4)).IsEmpty());
}

TEST(TransparentCompositionTest, AMaskCutsWhateverWasRenderedAndAnOverlayBlendsOver) {
    const Renders renders;
    Engine::Picture out = Configurator::ComposeTransparent(renders.onBlack, renders.onWhite);
    Engine::Picture mask(4, 4);
    for (std::size_t i = 3; i < mask.pixels.size(); i += 4) mask.pixels[i] = 255;
    mask.Pixel(1, 1)[3] = 0;    // a transparent corner of the object
    mask.Pixel(2, 1)[3] = 128;  // half kept
    Engine::Picture overlay(4, 4);
    overlay.Pixel(2, 2)[1] = 255;  // green, fully over one object pixel
    overlay.Pixel(2, 2)[3] = 255;
    Engine::Picture masked = out;
    Configurator::ApplyMaskAndOverlay(masked, &mask, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(masked.Pixel(1, 1), masked.Pixel(1, 1) + 4), std::vector<std::uint8_t>(4, 0));
    EXPECT_NEAR(masked.Pixel(2, 1)[3], 128, 1);
    EXPECT_EQ(masked.Pixel(2, 2)[3], 255);
    Engine::Picture covered = out;
    Configurator::ApplyMaskAndOverlay(covered, &mask, &overlay);
    EXPECT_EQ(covered.Pixel(2, 2)[0], 0);
    EXPECT_EQ(covered.Pixel(2, 2)[1], 255);
    EXPECT_EQ(covered.Pixel(1, 2)[0], 100);  // no overlay there
    // A mask of another size counts as none.
    Engine::Picture unchanged = out;
    Configurator::ApplyMaskAndOverlay(unchanged, &renders.onBlack, nullptr);
    Engine::Picture small(2, 2);
    Configurator::ApplyMaskAndOverlay(unchanged, &small, nullptr);
    EXPECT_EQ(unchanged.pixels, out.pixels);
}

}  // namespace
