// Routines over frames under the fake clock: waits, their order within the frame, nesting, and
// their end with the owning component.
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>

#include "CoreTestComponents.h"
#include "platform/core/Log.h"

using namespace Engine;
using CoreTest::Journal;
using CoreTest::Recorder;

namespace {

// Counts frames that were destroyed without reaching their end.
struct Sentinel {
    int* destroyed;
    bool finished = false;
    ~Sentinel() {
        if (!finished) ++*destroyed;
    }
};

class Host : public ComponentOf<Host> {
public:
    explicit Host(Journal* journal = nullptr) : journal(journal) {}
    Journal* journal;

    void Note(const std::string& text) { journal->push_back(text + "@" + std::to_string(Time::frameCount())); }

    Routine WaitSeconds(float seconds, int* resumedAt) {
        co_await Seconds{seconds};
        *resumedAt = Time::frameCount();
    }
    Routine Phases() {
        Note("begin");
        co_await EndOfFrame{};
        Note("endOfFrame");
        co_await NextFrame{};
        Note("nextFrame");
        co_await EndOfFrame{};
        Note("endOfFrame");
        co_await EndOfFrame{};
        Note("endOfFrame");
    }
    Routine WaitFor(const bool* flag) {
        Note("waiting");
        co_await Until{[flag] { return *flag; }};
        Note("condition");
    }
    Routine Child(int frames) {
        Note("child.begin");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        Note("child.end");
    }
    Routine Parent(int childFrames) {
        Note("parent.begin");
        co_await Child(childFrames);
        Note("parent.after");
        co_await NextFrame{};
        Note("parent.end");
    }
    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("child failed");
    }
    Routine Catching() {
        try {
            co_await Failing();
        } catch (const std::runtime_error& e) {
            Note(std::string("caught ") + e.what());
        }
    }
    Routine Forever(int* destroyed, int* steps) {
        Sentinel sentinel{destroyed};
        while (true) {
            ++*steps;
            co_await NextFrame{};
        }
    }
    Routine NestedForever(int* destroyed, int* steps) {
        Sentinel outer{destroyed};
        co_await Forever(destroyed, steps);
    }
    Routine StopsItself(RoutineHandle* own, int* steps) {
        ++*steps;
        co_await NextFrame{};
        ++*steps;
        StopRoutine(*own);
        co_await NextFrame{};
        ++*steps;
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("broken");
    }
};

struct Routines : testing::Test {
    Journal journal;
    Runtime runtime;
    Host* host = CreateObject("Host")->AddComponent<Host>(&journal);
};

struct SecondsCase {
    float deltaTime;
    float seconds;
    int resumedAtFrame;
};

void PrintTo(const SecondsCase& c, std::ostream* out) { *out << "dt " << c.deltaTime << " wait " << c.seconds; }

class SecondsWait : public testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsWait, ResumesInTheFirstFrameWhoseTimeReachesTheEnd) {
    const SecondsCase& c = GetParam();
    Runtime runtime;
    Host* host = CreateObject("Host")->AddComponent<Host>();
    int resumedAt = -1;
    host->StartRoutine(host->WaitSeconds(c.seconds, &resumedAt));
    for (int frame = 1; frame <= 12 && resumedAt < 0; ++frame) runtime.Step(c.deltaTime);
    EXPECT_EQ(resumedAt, c.resumedAtFrame);
}

INSTANTIATE_TEST_SUITE_P(Clock, SecondsWait,
                         testing::Values(SecondsCase{0.25f, 1.0f, 4}, SecondsCase{0.1f, 0.5f, 5}, SecondsCase{0.2f, 1.0f, 5},
                                         SecondsCase{1.0f, 0.5f, 1}, SecondsCase{0.3f, 1.0f, 4},
                                         // zero and negative waits still let one frame pass
                                         SecondsCase{0.5f, 0.0f, 1}, SecondsCase{0.5f, -2.0f, 1},
                                         // a frame of zero length never reaches a positive wait
                                         SecondsCase{0.0f, 0.1f, -1}));

TEST_F(Routines, WaitsForEndOfFrameAndNextFrameAtTheirPlacesInTheFrame) {
    runtime.AddFrameHook(FramePhase::Render, [&] { host->Note("render"); });
    runtime.AddFrameHook(FramePhase::EndOfFrame, [&] { host->Note("hook.endOfFrame"); });
    Recorder* starter = CoreTest::AddRecorder(CreateObject("Starter"), journal, "starter");
    starter->onUpdate = [&](Recorder& me) {
        host->StartRoutine(host->Phases());
        me.onUpdate = nullptr;
    };
    journal.clear();
    for (int i = 0; i < 3; ++i) runtime.Step(0.1f);
    const Journal expected = {"starter.Start", "starter.Update", "begin@1", "starter.LateUpdate", "render@1", "endOfFrame@1",
                              "hook.endOfFrame@1",
                              "starter.Update", "nextFrame@2", "starter.LateUpdate", "render@2", "endOfFrame@2",
                              "hook.endOfFrame@2",
                              "starter.Update", "starter.LateUpdate", "render@3", "endOfFrame@3", "hook.endOfFrame@3"};
    EXPECT_EQ(journal, expected);
}

TEST_F(Routines, RunsAtOnceUpToItsFirstSuspension) {
    const RoutineHandle handle = host->StartRoutine(host->Parent(1));
    EXPECT_EQ(journal, (Journal{"parent.begin@0", "child.begin@0"}));
    EXPECT_TRUE(host->IsRoutineRunning(handle));
}

TEST_F(Routines, NestedRoutineResumesItsCallerAsSoonAsItEnds) {
    host->StartRoutine(host->Parent(2));
    for (int i = 0; i < 4; ++i) runtime.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"parent.begin@0", "child.begin@0", "child.end@2", "parent.after@2", "parent.end@3"}));
}

TEST_F(Routines, NestedRoutineThatNeverWaitsDoesNotCostAFrame) {
    host->StartRoutine(host->Parent(0));
    EXPECT_EQ(journal, (Journal{"parent.begin@0", "child.begin@0", "child.end@0", "parent.after@0"}));
}

TEST_F(Routines, ExceptionOfANestedRoutineReachesItsCaller) {
    host->StartRoutine(host->Catching());
    runtime.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"caught child failed@1"}));
}

TEST_F(Routines, UncaughtExceptionEndsTheRoutineWithAnError) {
    Log::Capture capture;
    const RoutineHandle handle = host->StartRoutine(host->Throws());
    runtime.Step(0.1f);
    EXPECT_TRUE(capture.Has(Log::Level::Error, "Exception in a routine of Host: broken"));
    EXPECT_FALSE(host->IsRoutineRunning(handle));
}

TEST_F(Routines, UntilChecksEveryFrameAndDoesNotWaitWhenAlreadyTrue) {
    bool flag = false;
    host->StartRoutine(host->WaitFor(&flag));
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    flag = true;
    runtime.Step(0.1f);
    host->StartRoutine(host->WaitFor(&flag));
    EXPECT_EQ(journal, (Journal{"waiting@0", "condition@3", "waiting@3", "condition@3"}));
}

struct EndCase {
    const char* name;
    std::function<void(Host*)> end;
    bool stops;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class RoutineEnd : public testing::TestWithParam<EndCase> {};

TEST_P(RoutineEnd, DestroysTheFramesOfTheWholeChainOrKeepsRunning) {
    const EndCase& c = GetParam();
    Runtime runtime;
    Host* host = CreateObject("Host")->AddComponent<Host>();
    int destroyed = 0, steps = 0;
    host->StartRoutine(host->NestedForever(&destroyed, &steps));
    runtime.Step(0.1f);
    const int stepsBefore = steps;
    c.end(host);
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    if (c.stops) {
        EXPECT_EQ(destroyed, 2) << "both frames of the chain are destroyed";
        EXPECT_EQ(steps, stepsBefore);
    } else {
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(steps, stepsBefore + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineEnd,
    testing::Values(EndCase{"DestroyComponent", [](Host* h) { Destroy(h); }, true},
                    EndCase{"DestroyImmediateComponent", [](Host* h) { DestroyImmediate(h); }, true},
                    EndCase{"DestroyObject", [](Host* h) { Destroy(h->GetObject()); }, true},
                    EndCase{"DeactivateObject", [](Host* h) { h->GetObject()->SetActive(false); }, true},
                    EndCase{"DeactivateParent",
                            [](Host* h) {
                                SceneObject* parent = CreateObject("Parent");
                                h->GetObject()->SetParent(parent);
                                parent->SetActive(false);
                            },
                            true},
                    EndCase{"StopAllRoutines", [](Host* h) { h->StopAllRoutines(); }, true},
                    EndCase{"DisableComponentOnly", [](Host* h) { h->SetEnabled(false); }, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(Routines, EndOfTheRuntimeDestroysWaitingFrames) {
    int destroyed = 0, steps = 0;
    {
        Runtime inner;
        Host* innerHost = CreateObject("Inner")->AddComponent<Host>();
        innerHost->StartRoutine(innerHost->NestedForever(&destroyed, &steps));
    }
    EXPECT_EQ(destroyed, 2);
}

TEST_F(Routines, StopRoutineEndsOnlyThatRoutineEvenFromInside) {
    int destroyed = 0, foreverSteps = 0, selfSteps = 0;
    const RoutineHandle forever = host->StartRoutine(host->Forever(&destroyed, &foreverSteps));
    RoutineHandle own;
    own = host->StartRoutine(host->StopsItself(&own, &selfSteps));
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    EXPECT_EQ(selfSteps, 2) << "the routine stops at its next suspension";
    EXPECT_FALSE(host->IsRoutineRunning(own));
    EXPECT_TRUE(host->IsRoutineRunning(forever));
    host->StopRoutine(forever);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(host->IsRoutineRunning(forever));
}

TEST_F(Routines, RoutineCannotStartOnAnInactiveObject) {
    host->GetObject()->SetActive(false);
    Log::Capture capture;
    int destroyed = 0, steps = 0;
    const RoutineHandle handle = host->StartRoutine(host->Forever(&destroyed, &steps));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(capture.Has(Log::Level::Warning, "StartRoutine: Host is inactive; the routine was not started"));
}

TEST_F(Routines, RoutineOfAComponentWaitingForDestructionDoesNotResume) {
    int destroyed = 0, steps = 0;
    host->StartRoutine(host->Forever(&destroyed, &steps));
    Recorder* killer = CoreTest::AddRecorder(CreateObject("Killer"), journal, "killer");
    killer->onUpdate = [this](Recorder& me) {
        Destroy(host);
        me.onUpdate = nullptr;
    };
    runtime.Step(0.1f);
    EXPECT_EQ(steps, 1) << "only the synchronous start ran";
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
