// A camera opened and read beside the frame loop: pictures come through, a camera that cannot
// open or stops says why, and letting the feed go at any moment is safe.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CameraFeed.h"
#include "platform/tracking/VideoSource.h"
#include "support/TestSupport.h"

namespace {

using App::CameraFeed;
using Engine::Tracking::VideoFrame;

// Waits (up to a few seconds) until `done` holds.
template <typename Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

std::string Video() { return TestSupport::SharedTestData("ar/rich_a_orbit.avi").string(); }

TEST(CameraFeed, PicturesComeThroughInColourAndEachIsTakenOnce) {
    CameraFeed feed(Video());
    VideoFrame frame;
    ASSERT_TRUE(WaitFor([&] { return feed.TakeFrame(frame); })) << feed.Error();
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 480);
    EXPECT_EQ(frame.rgb.size(), 640u * 480u * 3u);
    EXPECT_EQ(frame.gray.size(), 640u * 480u);
    // A video ends: the feed then says the camera stopped, and has nothing more to give.
    ASSERT_TRUE(WaitFor([&] { return feed.GetState() == CameraFeed::State::Failed; }));
    EXPECT_EQ(feed.Error(), "the camera stopped giving pictures");
    feed.TakeFrame(frame);
    EXPECT_FALSE(feed.TakeFrame(frame)) << "the newest picture is handed out once";
}

TEST(CameraFeed, ASourceThatCannotOpenFailsWithItsReason) {
    TestSupport::TempDir dir;
    CameraFeed feed((dir / "no-such-video.avi").string());
    ASSERT_TRUE(WaitFor([&] { return feed.GetState() != CameraFeed::State::Opening; }));
    EXPECT_EQ(feed.GetState(), CameraFeed::State::Failed);
    EXPECT_FALSE(feed.Error().empty());
    VideoFrame frame;
    EXPECT_FALSE(feed.TakeFrame(frame));
}

TEST(CameraFeed, LettingItGoWhileOpeningOrReadingIsSafe) {
    { CameraFeed opening(Video()); }
    CameraFeed reading(Video());
    VideoFrame frame;
    ASSERT_TRUE(WaitFor([&] { return reading.TakeFrame(frame); }));
}

TEST(CameraFeed, LiveCamerasAreToldFromVideoFiles) {
    const std::pair<const char*, bool> cases[] = {
        {"webcam:0", true}, {"webcam:2", true}, {"1", true}, {"", false}, {"video.avi", false}, {"/dev/video0", false}, {"2.avi", false},
    };
    for (const auto& [source, live] : cases) EXPECT_EQ(CameraFeed::IsLive(source), live) << source;
}

}  // namespace
