// Timed calls under the fake clock: when they run, their order, cancelling, and their end with the
// owning component.
#include <gtest/gtest.h>

#include <ostream>

#include "CoreTestComponents.h"

using namespace Engine;
using CoreTest::Journal;
using CoreTest::Marker;

namespace {

struct DueCase {
    float deltaTime;
    float delay;
    int runsInFrame;
};

void PrintTo(const DueCase& c, std::ostream* out) { *out << "dt " << c.deltaTime << " delay " << c.delay; }

class TimedCallDue : public testing::TestWithParam<DueCase> {};

TEST_P(TimedCallDue, RunsOnceInTheFirstFrameWhoseTimeReachesTheDelay) {
    const DueCase& c = GetParam();
    Runtime runtime;
    Marker* owner = CreateObject("Owner")->AddComponent<Marker>();
    std::vector<int> ranIn;
    owner->ScheduleCall("redraw", c.delay, [&] { ranIn.push_back(Time::frameCount()); });
    EXPECT_TRUE(owner->IsCallPending("redraw"));
    for (int i = 0; i < 30; ++i) runtime.Step(c.deltaTime);
    EXPECT_EQ(ranIn, std::vector<int>{c.runsInFrame});
    EXPECT_FALSE(owner->IsCallPending("redraw"));
}

INSTANTIATE_TEST_SUITE_P(Delays, TimedCallDue,
                         testing::Values(DueCase{0.1f, 0.1f, 1}, DueCase{0.1f, 0.5f, 5}, DueCase{0.25f, 1.0f, 4},
                                         DueCase{0.3f, 2.0f, 7}, DueCase{0.1f, 0.0f, 1}, DueCase{0.1f, -1.0f, 1}));

TEST(TimedCall, DueCallsRunEarliestFirstAndCanCancelLaterOnes) {
    Journal journal;
    Runtime runtime;
    Marker* owner = CreateObject("Owner")->AddComponent<Marker>();
    owner->ScheduleCall("late", 0.3f, [&] { journal.push_back("late"); });
    owner->ScheduleCall("early", 0.1f, [&] {
        journal.push_back("early");
        owner->CancelCall("cancelled");
    });
    owner->ScheduleCall("cancelled", 0.2f, [&] { journal.push_back("cancelled"); });
    runtime.Step(0.5f);
    EXPECT_EQ(journal, (Journal{"early", "late"}));
}

TEST(TimedCall, SeveralCallsUnderOneKeyAreCancelledTogether) {
    Runtime runtime;
    Marker* owner = CreateObject("Owner")->AddComponent<Marker>();
    int runs = 0;
    owner->ScheduleCall("snap", 0.5f, [&] { ++runs; });
    owner->ScheduleCall("snap", 1.0f, [&] { ++runs; });
    owner->ScheduleCall("other", 1.0f, [&] { runs += 10; });
    owner->CancelCall("snap");
    EXPECT_FALSE(owner->IsCallPending("snap"));
    EXPECT_TRUE(owner->IsCallPending("other"));
    runtime.Step(2.0f);
    EXPECT_EQ(runs, 10);

    owner->ScheduleCall("a", 0.1f, [&] { ++runs; });
    owner->ScheduleCall("b", 0.1f, [&] { ++runs; });
    owner->CancelAllCalls();
    runtime.Step(1.0f);
    EXPECT_EQ(runs, 10);
}

TEST(TimedCall, CallScheduledByADueCallWaitsForTheNextFrame) {
    Runtime runtime;
    Marker* owner = CreateObject("Owner")->AddComponent<Marker>();
    std::vector<int> frames;
    std::function<void()> again = [&] {
        frames.push_back(Time::frameCount());
        if (frames.size() < 3) owner->ScheduleCall("again", 0.0f, again);
    };
    owner->ScheduleCall("again", 0.0f, again);
    for (int i = 0; i < 4; ++i) runtime.Step(0.1f);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

TEST(TimedCall, CallsOfADestroyedComponentNeverRun) {
    Runtime runtime;
    Marker* deferred = CreateObject("Deferred")->AddComponent<Marker>();
    Marker* immediate = CreateObject("Immediate")->AddComponent<Marker>();
    Marker* object = CreateObject("WithObject")->AddComponent<Marker>();
    int runs = 0;
    for (Marker* owner : {deferred, immediate, object}) owner->ScheduleCall("call", 0.0f, [&] { ++runs; });
    Destroy(deferred);
    DestroyImmediate(immediate);
    Destroy(object->GetObject());
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    EXPECT_EQ(runs, 0);
}

TEST(TimedCall, CallsKeepRunningOnInactiveObjects) {
    Runtime runtime;
    Marker* owner = CreateObject("Owner")->AddComponent<Marker>();
    int runs = 0;
    owner->ScheduleCall("call", 0.2f, [&] { ++runs; });
    owner->GetObject()->SetActive(false);
    runtime.Step(0.3f);
    EXPECT_EQ(runs, 1);
}

}  // namespace
