// The scene side of tracking: datasets loaded and activated make target objects, frames handed
// in change their statuses between frames, found targets stand where the print is, in front of
// the AR camera, and a stopped tracker or a print that leaves the view makes them lost.
#include <gtest/gtest.h>

#include <cmath>

#include "SyntheticScene.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tracking/DatasetBuilder.h"
#include "platform/tracking/TrackableBehaviour.h"
#include "platform/tracking/TrackingEngine.h"
#include "support/TestSupport.h"

using namespace Engine::Tracking;
using namespace TrackingTest;

namespace {

class TrackingEngineScene : public ::testing::Test {
protected:
    TrackingEngineScene() : scene({picture}, {0.3}) {
        TargetDataset d;
        GrayView v{picture.cols, picture.rows, int(picture.step), picture.data};
        EXPECT_TRUE(AddTarget(d, "brochure", v, 0.3, nullptr));
        EXPECT_TRUE(d.Save((dir / "set").string()));
        engineObject = Engine::CreateObject("ARCamera");
        engine = engineObject->AddComponent<TrackingEngine>();
        engine->hasIntrinsics = true;
        engine->intrinsics = scene.Intrinsics();
        engine->arCamera = engineObject;
    }

    void Show(const std::vector<Placement>& placed) {
        const cv::Mat frame = scene.Render(placed);
        VideoFrame f;
        f.width = frame.cols;
        f.height = frame.rows;
        f.gray.assign(frame.datastart, frame.dataend);
        engine->SubmitFrame(f);
        runtime.Step(1.0f / 30);
    }

    TrackableBehaviour* LoadAndStart() {
        auto& tracker = engine->GetImageTracker();
        auto set = tracker.CreateDataSet();
        EXPECT_TRUE(set->Load((dir / "set.xml").string()));
        EXPECT_TRUE(tracker.ActivateDataSet(set));
        EXPECT_FALSE(tracker.ActivateDataSet(set)) << "a dataset is activated once";
        EXPECT_TRUE(tracker.Start());
        const auto targets = engine->GetTrackables();
        EXPECT_EQ(targets.size(), 1u);
        return targets.empty() ? nullptr : targets.front();
    }

    TestSupport::TempDir dir;
    Engine::Runtime runtime;
    cv::Mat picture = RichPicture(8);
    SyntheticScene scene;
    Engine::SceneObject* engineObject = nullptr;
    TrackingEngine* engine = nullptr;
};

TEST_F(TrackingEngineScene, StartedFunctionsRunOnceTheEngineHasStartedAndLateOnesAtOnce) {
    int early = 0, late = 0;
    engine->RegisterStartedCallback([&] { ++early; });
    EXPECT_EQ(early, 0);
    runtime.Step(1.0f / 30);
    EXPECT_TRUE(engine->IsStarted());
    EXPECT_EQ(early, 1);
    engine->RegisterStartedCallback([&] { ++late; });
    EXPECT_EQ(late, 1);
    runtime.Step(1.0f / 30);
    EXPECT_EQ(early, 1);
    std::vector<bool> pauses;
    engine->RegisterPausedCallback([&](bool p) { pauses.push_back(p); });
    engine->SetPaused(true);
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(TrackingEngineScene, ATargetFoundStandsOnThePrintAndIsLostWhenItLeaves) {
    runtime.Step(1.0f / 30);
    TrackableBehaviour* target = LoadAndStart();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetObject()->name, ImageTargetTracker::kNewTargetName);
    EXPECT_EQ(target->TrackableName(), "brochure");
    EXPECT_NEAR(target->GetSize().x, 0.3f, 1e-6);
    EXPECT_NEAR(target->GetSize().z, 0.3f * picture.rows / picture.cols, 1e-6);

    std::vector<std::pair<TrackingStatus, TrackingStatus>> changes;
    target->RegisterStatusListener([&](TrackingStatus a, TrackingStatus b) { changes.emplace_back(a, b); });
    const Placement at = LookAt(0, 0.5, 0, 30, 0.02, -0.01);
    Show({at});
    Show({at});
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(TrackingStatus::Lost, TrackingStatus::Detected));
    EXPECT_EQ(changes[1], std::make_pair(TrackingStatus::Detected, TrackingStatus::Tracked));

    // The engine's camera has y up where the tracker's has y down; the print's object has y out
    // of the print, towards the camera that looks at it.
    const Engine::Vector3 p = target->GetObject()->GetPosition();
    EXPECT_NEAR(p.x, 0.02f, 0.005f);
    EXPECT_NEAR(p.y, 0.01f, 0.005f);
    EXPECT_NEAR(p.z, 0.5f, 0.02f);
    const Engine::Vector3 up = target->GetObject()->GetUp();
    EXPECT_LT(up.x * p.x + up.y * p.y + up.z * p.z, 0.0f) << "the print faces the camera";
    // Tilted by 30 degrees about the camera's x axis, the print's top edge leans away.
    EXPECT_NEAR(std::acos(-up.z) * 180 / CV_PI, 30.0, 2.0);

    Show({});
    EXPECT_EQ(target->CurrentStatus(), TrackingStatus::Lost);
    Show({at});
    EXPECT_EQ(target->CurrentStatus(), TrackingStatus::Detected);
    engine->GetImageTracker().Stop();
    Show({at});
    EXPECT_EQ(target->CurrentStatus(), TrackingStatus::Lost) << "a stopped tracker reports nothing";
}

TEST_F(TrackingEngineScene, AnUnreadableDatasetIsNotActivated) {
    auto& tracker = engine->GetImageTracker();
    auto set = tracker.CreateDataSet();
    Engine::Log::Capture log;
    EXPECT_FALSE(set->Load((dir / "missing.xml").string()));
    EXPECT_FALSE(tracker.ActivateDataSet(set));
    EXPECT_TRUE(engine->GetTrackables().empty());
    EXPECT_FALSE(engine->SetFocusMode(FocusMode::ContinuousAuto)) << "handed-in frames have no focus";
}

}  // namespace

#include <chrono>
#include <thread>

namespace {

TEST_F(TrackingEngineScene, OnAWorkerThreadPosesArriveInALaterFrameWithTheFrameTheyBelongTo) {
    engine->trackOnWorker = true;
    runtime.Step(1.0f / 30);
    TrackableBehaviour* target = LoadAndStart();
    ASSERT_TRUE(target);
    const std::thread::id mainThread = std::this_thread::get_id();
    int changes = 0;
    bool onMain = true;
    target->RegisterStatusListener([&](TrackingStatus, TrackingStatus) {
        ++changes;
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    const Placement at = LookAt(0, 0.5, 20, 25, -0.03, 0.02);
    const cv::Mat frame = scene.Render({at});
    VideoFrame f;
    f.width = frame.cols;
    f.height = frame.rows;
    f.gray.assign(frame.datastart, frame.dataend);
    engine->SubmitFrame(f);
    runtime.Step(1.0f / 30);  // handed to the worker
    for (int i = 0; i < 200 && target->CurrentStatus() == TrackingStatus::Lost; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        runtime.Step(1.0f / 30);
    }
    ASSERT_EQ(target->CurrentStatus(), TrackingStatus::Detected);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(onMain) << "status listeners run on the main thread";
    ASSERT_TRUE(engine->LastFrame());
    EXPECT_EQ(engine->LastFrame()->gray, f.gray) << "the frame shown is the one the pose is for";
    const Engine::Vector3 p = target->GetObject()->GetPosition();
    EXPECT_NEAR(p.x, -0.03f, 0.005f);
    EXPECT_NEAR(p.y, -0.02f, 0.005f);

    // An empty view afterwards: lost once its frame has been tracked.
    const cv::Mat empty = scene.Render({});
    f.gray.assign(empty.datastart, empty.dataend);
    engine->SubmitFrame(f);
    runtime.Step(1.0f / 30);
    for (int i = 0; i < 200 && target->CurrentStatus() != TrackingStatus::Lost; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        runtime.Step(1.0f / 30);
    }
    EXPECT_EQ(target->CurrentStatus(), TrackingStatus::Lost);
}

}  // namespace
