#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(Log, CaptureSeesLinesThatPassTheFilter) {
    Log::Capture capture;
    Log::Info("kept info");
    Log::SetFilter(/*passInfo=*/false, /*passWarning=*/true);
    Log::Info("dropped info");
    Log::Warning("kept warning");
    Log::SetFilter(true, false);
    Log::Warning("dropped warning");
    Log::Error("errors always pass");
    Log::SetFilter(true, true);

    EXPECT_TRUE(capture.Has(Log::Level::Info, "kept info"));
    EXPECT_FALSE(capture.Has(Log::Level::Info, "dropped info"));
    EXPECT_TRUE(capture.Has(Log::Level::Warning, "kept warning"));
    EXPECT_FALSE(capture.Has(Log::Level::Warning, "dropped warning"));
    EXPECT_TRUE(capture.Has(Log::Level::Error, "errors always pass"));
    EXPECT_EQ(capture.Lines().size(), 3u);
}

}  // namespace
