#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryFlag) {
    const auto outcome = App::ParseCommandLine({"--headless", "--frames", "12", "--screenshot", "out.png",
                                                "--data-dir", "/tmp/q", "--size", "640x480",
                                                "--product", "ClotureLames", "--quality", "reduced"});
    ASSERT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.options.headless);
    EXPECT_EQ(outcome.options.frames, 12);
    EXPECT_EQ(outcome.options.screenshotPath, "out.png");
    EXPECT_EQ(outcome.options.dataDir, "/tmp/q");
    EXPECT_EQ(outcome.options.width, 640);
    EXPECT_EQ(outcome.options.height, 480);
    EXPECT_EQ(outcome.options.productKeyword, "ClotureLames");
    EXPECT_TRUE(outcome.options.reducedQuality);
    EXPECT_FALSE(App::ParseCommandLine({"--quality", "full"}).options.reducedQuality);
    EXPECT_FALSE(App::ParseCommandLine({}).options.reducedQuality);
}

TEST(CommandLine, RejectsBadValuesWithAReadableError) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames takes a whole number >= 0, not '-3'"},
        {{"--frames", "3x"}, "--frames takes a whole number >= 0, not '3x'"},
        {{"--size", "640"}, "--size takes WIDTHxHEIGHT, not '640'"},
        {{"--size", "0x480"}, "--size takes WIDTHxHEIGHT, not '0x480'"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--product"}, "--product needs a value"},
        {{"--quality", "low"}, "--quality takes full or reduced, not 'low'"},
        {{"--quality"}, "--quality needs a value"},
    };
    for (const Case& c : cases) EXPECT_EQ(App::ParseCommandLine(c.arguments).error, c.error);
}

}  // namespace
