// The frame loop: order of the lifecycle steps and phases, activation and destruction in the middle
// of a frame, components added while running, frame hooks, the clock and the current runtime.
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

#include "CoreTestComponents.h"
#include "platform/core/Log.h"

using namespace Engine;
using CoreTest::AddRecorder;
using CoreTest::Journal;
using CoreTest::Recorder;

namespace {

class Scripted : public ComponentOf<Scripted> {
public:
    explicit Scripted(Journal* journal) : journal_(journal) {}

protected:
    void Start() override {
        journal_->push_back("a.Start");
        StartRoutine(Script());
        ScheduleCall("call", 0.0f, [journal = journal_] { journal->push_back("call"); });
    }
    void Update() override { journal_->push_back("a.Update"); }
    void LateUpdate() override { journal_->push_back("a.LateUpdate"); }

private:
    Routine Script() {
        journal_->push_back("routine.begin");
        co_await NextFrame{};
        journal_->push_back("routine.nextFrame");
        co_await EndOfFrame{};
        journal_->push_back("routine.endOfFrame");
    }
    Journal* journal_;
};

TEST(RuntimeLoop, RunsEveryPhaseOfTwoFramesInOrder) {
    Journal journal;  // outlives the runtime, whose end still writes to it
    Runtime runtime;
    runtime.AddFrameHook(FramePhase::Input, [&] { journal.push_back("hook.Input"); });
    runtime.AddFrameHook(FramePhase::BeforeUpdate, [&] { journal.push_back("hook.BeforeUpdate"); });
    runtime.AddFrameHook(FramePhase::Render, [&] { journal.push_back("hook.Render"); });
    runtime.AddFrameHook(FramePhase::EndOfFrame, [&] { journal.push_back("hook.EndOfFrame"); });
    CreateObject("A")->AddComponent<Scripted>(&journal);
    AddRecorder(CreateObject("B"), journal, "b");
    EXPECT_EQ(journal, (Journal{"b.Awake", "b.OnEnable"}));
    journal.clear();

    runtime.Step(0.1f);
    runtime.Step(0.1f);

    const Journal expected = {
        // frame 1
        "hook.Input", "hook.BeforeUpdate", "a.Start", "routine.begin", "b.Start", "a.Update", "b.Update", "call",
        "a.LateUpdate", "b.LateUpdate", "hook.Render", "hook.EndOfFrame",
        // frame 2
        "hook.Input", "hook.BeforeUpdate", "a.Update", "b.Update", "routine.nextFrame", "a.LateUpdate",
        "b.LateUpdate", "hook.Render", "routine.endOfFrame", "hook.EndOfFrame"};
    EXPECT_EQ(journal, expected);
}

TEST(RuntimeLoop, AwakeWaitsForTheFirstActivationAndStartForTheNextFrame) {
    Journal journal;
    Runtime runtime;
    SceneObject* object = CreateObject("Hidden");
    object->SetActive(false);
    Recorder* recorder = AddRecorder(object, journal, "r");
    runtime.Step(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(recorder->isActiveAndEnabled());

    object->SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    runtime.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(RuntimeLoop, DisabledComponentIsAwakeButNeitherEnabledNorStarted) {
    Journal journal;
    Runtime runtime;
    SceneObject* object = CreateObject("Object");
    object->SetActive(false);
    Recorder* recorder = AddRecorder(object, journal, "r");
    recorder->SetEnabled(false);
    object->SetActive(true);
    runtime.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"r.Awake"}));

    recorder->SetEnabled(true);
    runtime.Step(0.1f);
    recorder->SetEnabled(false);
    runtime.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.OnDisable"}));
}

TEST(RuntimeLoop, DeactivatingInTheMiddleOfAFrameSkipsTheRestOfIt) {
    Journal journal;
    Runtime runtime;
    Recorder* a = AddRecorder(CreateObject("A"), journal, "a");
    SceneObject* b = CreateObject("B");
    AddRecorder(b, journal, "b");
    AddRecorder(CreateObject("C"), journal, "c");
    runtime.Step(0.1f);
    journal.clear();

    a->onUpdate = [b](Recorder&) { b->SetActive(!b->activeSelf()); };
    runtime.Step(0.1f);  // b goes inactive before its Update
    runtime.Step(0.1f);  // b comes back before its Update and runs in the same frame
    const Journal expected = {"a.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate",
                              "a.Update", "b.OnEnable", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(RuntimeLoop, DeactivatingAParentReachesTheWholeSubtreeTopDown) {
    Journal journal;
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    SceneObject* child = CreateObject("Child", parent);
    SceneObject* grandchild = CreateObject("Grandchild", child);
    Recorder* top = AddRecorder(parent, journal, "parent");
    AddRecorder(child, journal, "child");
    AddRecorder(grandchild, journal, "grandchild");
    // Callbacks see the final state of the whole hierarchy, not a half-updated one.
    bool grandchildActiveSeenByParent = true;
    top->onDisable = [&](Recorder&) { grandchildActiveSeenByParent = grandchild->activeInHierarchy(); };
    journal.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    EXPECT_FALSE(grandchildActiveSeenByParent);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    journal.clear();
    child->SetActive(false);
    parent->SetActive(true);  // the child keeps its own flag: only the parent comes back
    EXPECT_EQ(journal, (Journal{"parent.OnEnable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
}

struct DestructionCase {
    const char* name;
    bool immediate;
    bool wholeObject;
    Journal expected;
};

void PrintTo(const DestructionCase& c, std::ostream* out) { *out << c.name; }

class DestructionDuringUpdate : public testing::TestWithParam<DestructionCase> {};

TEST_P(DestructionDuringUpdate, LaterComponentGetsNoMoreFrameCallbacks) {
    const DestructionCase& c = GetParam();
    Journal journal;
    Runtime runtime;
    Recorder* a = AddRecorder(CreateObject("A"), journal, "a");
    SceneObject* b = CreateObject("B");
    Recorder* victim = AddRecorder(b, journal, "b");
    AddRecorder(CreateObject("C"), journal, "c");
    runtime.AddFrameHook(FramePhase::EndOfFrame, [&] { journal.push_back("hook.EndOfFrame"); });
    runtime.Step(0.1f);
    journal.clear();

    const Ref<SceneObject> objectRef(b);
    const Ref<Recorder> componentRef(victim);
    Object* target = c.wholeObject ? static_cast<Object*>(b) : victim;
    bool readBeforeEnd = false;
    a->onUpdate = [&, target](Recorder&) {
        if (c.immediate)
            DestroyImmediate(target);
        else
            Destroy(target);
        readBeforeEnd = static_cast<bool>(componentRef);
    };
    runtime.Step(0.1f);
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(readBeforeEnd, !c.immediate) << "deferred destruction keeps the handle until the end of the frame";
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(static_cast<bool>(objectRef), !c.wholeObject);
    if (!c.wholeObject) {
        EXPECT_EQ(b->GetComponentCount(), 0);
    }
    EXPECT_EQ(runtime.GetRootCount(), c.wholeObject ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestructionDuringUpdate,
    testing::Values(
        DestructionCase{"DeferredObject", false, true,
                        {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "hook.EndOfFrame", "b.OnDisable", "b.OnDestroy"}},
        DestructionCase{"DeferredComponent", false, false,
                        {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "hook.EndOfFrame", "b.OnDisable", "b.OnDestroy"}},
        DestructionCase{"ImmediateObject", true, true,
                        {"a.Update", "b.OnDisable", "b.OnDestroy", "c.Update", "a.LateUpdate", "c.LateUpdate", "hook.EndOfFrame"}},
        DestructionCase{"ImmediateComponent", true, false,
                        {"a.Update", "b.OnDisable", "b.OnDestroy", "c.Update", "a.LateUpdate", "c.LateUpdate", "hook.EndOfFrame"}}),
    [](const testing::TestParamInfo<DestructionCase>& info) { return std::string(info.param.name); });

TEST(RuntimeLoop, ComponentThatDestroysItsOwnObjectAtOnceEndsCleanly) {
    Journal journal;
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    Recorder* self = AddRecorder(CreateObject("Child", parent), journal, "self");
    AddRecorder(CreateObject("Other"), journal, "other");
    self->onUpdate = [](Recorder& me) { DestroyImmediate(me.GetObject()); };
    runtime.Step(0.1f);
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_EQ(journal, (Journal{"self.Awake", "self.OnEnable", "other.Awake", "other.OnEnable", "self.Start", "other.Start",
                                "self.Update", "self.OnDisable", "self.OnDestroy", "other.Update", "other.LateUpdate"}));
}

TEST(RuntimeLoop, DestroyingAParentTakesChildrenAndHandlesReadNoneAfterTheFrame) {
    Journal journal;
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    SceneObject* child = CreateObject("Child", parent);
    AddRecorder(parent, journal, "parent");
    Recorder* childRecorder = AddRecorder(child, journal, "child");
    const Ref<SceneObject> childRef(child);
    const Ref<Recorder> recorderRef(childRecorder);
    runtime.Step(0.1f);
    journal.clear();

    Destroy(parent);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(child->IsDestroyPending());
    EXPECT_TRUE(childRecorder->IsDestroyPending());
    runtime.Step(0.1f);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(runtime.GetRootCount(), 0);
    // No frame callbacks once destruction is asked for; OnDisable of all before OnDestroy of all.
    EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
}

TEST(RuntimeLoop, ChildTakenOutOfADoomedParentSurvives) {
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    SceneObject* child = CreateObject("Child", parent);
    const Ref<SceneObject> childRef(child);
    Destroy(parent);
    child->SetParent(nullptr);
    EXPECT_FALSE(child->IsDestroyPending());
    runtime.Step(0.1f);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(runtime.GetRootCount(), 1);
}

TEST(RuntimeLoop, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Journal journal;
    Runtime runtime;
    Recorder* a = AddRecorder(CreateObject("A"), journal, "a");
    SceneObject* b = CreateObject("B");
    runtime.Step(0.1f);
    journal.clear();

    a->onUpdate = [&](Recorder& me) {
        AddRecorder(b, journal, "late");
        me.onUpdate = nullptr;
    };
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    const Journal expected = {"a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate",
                              "late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(RuntimeLoop, ComponentDestroyedBeforeItStartsNeverStarts) {
    Journal journal;
    Runtime runtime;
    Recorder* recorder = AddRecorder(CreateObject("A"), journal, "a");
    Destroy(recorder);
    runtime.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST(RuntimeLoop, ExceptionInALifecycleStepIsLoggedAndTheFrameGoesOn) {
    Journal journal;
    Runtime runtime;
    Recorder* thrower = AddRecorder(CreateObject("Thrower"), journal, "t");
    AddRecorder(CreateObject("Other"), journal, "o");
    thrower->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Log::Capture capture;
    runtime.Step(0.1f);
    EXPECT_TRUE(capture.Has(Log::Level::Error, "Exception in Update of Thrower: boom"));
    EXPECT_EQ(journal.back(), "o.LateUpdate");
}

TEST(RuntimeLoop, FrameHooksAddedOrRemovedWhileRunning) {
    Journal journal;
    Runtime runtime;
    int second = 0;
    int first = runtime.AddFrameHook(FramePhase::Input, [&] {
        journal.push_back("first");
        runtime.RemoveFrameHook(second);
        runtime.RemoveFrameHook(first);
        runtime.AddFrameHook(FramePhase::Input, [&] { journal.push_back("added"); });
    });
    second = runtime.AddFrameHook(FramePhase::Input, [&] { journal.push_back("second"); });
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"first", "added"}));
}

TEST(RuntimeLoop, ClockIsConstantWithinAFrame) {
    Journal journal;
    Runtime runtime;
    Recorder* recorder = AddRecorder(CreateObject("Clock"), journal, "clock");
    std::vector<float> seen;
    recorder->onUpdate = [&](Recorder&) { seen.push_back(Time::time()); };
    recorder->onLateUpdate = [&](Recorder&) { seen.push_back(Time::time()); };
    runtime.Step(0.25f);
    runtime.Step(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.25f, 0.75f, 0.75f}));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 2);

    Log::Capture capture;
    runtime.Step(-1.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    EXPECT_EQ(capture.Count(Log::Level::Warning, "Runtime::Step: invalid frame time; 0 is used"), 1);
}

TEST(RuntimeLoop, RunStopsOnQuitRequestOrFrameLimit) {
    Journal journal;
    Runtime runtime;
    Recorder* recorder = AddRecorder(CreateObject("Quitter"), journal, "q");
    int updates = 0;
    recorder->onUpdate = [&](Recorder&) {
        if (++updates == 3) runtime.RequestQuit();
    };
    EXPECT_EQ(runtime.Run(100, 0.0f), 3);
    EXPECT_EQ(runtime.Run(2, 0.0f), 2);
    EXPECT_EQ(Time::frameCount(), 5);
}

TEST(RuntimeLoop, CurrentIsTheNewestLiveRuntime) {
    EXPECT_EQ(Runtime::Current(), nullptr);
    {
        Log::Capture capture;
        EXPECT_EQ(CreateObject("Orphan"), nullptr);
        EXPECT_TRUE(capture.Has(Log::Level::Error, "CreateObject: there is no Runtime; Orphan was not created"));
    }
    Runtime outer;
    {
        Runtime inner;
        EXPECT_EQ(Runtime::Current(), &inner);
        CreateObject("InInner");
        EXPECT_EQ(FindObject("InInner"), inner.GetRootObjects()[0]);
    }
    EXPECT_EQ(Runtime::Current(), &outer);
    EXPECT_EQ(outer.GetRootCount(), 0);
}

TEST(RuntimeLoop, DestroyingTheRuntimeEndsEveryObject) {
    Journal journal;
    Ref<SceneObject> child;
    {
        Runtime runtime;
        SceneObject* parent = CreateObject("Parent");
        child = CreateObject("Child", parent);
        AddRecorder(parent, journal, "parent");
        AddRecorder(child.Get(), journal, "child");
        SceneObject* hidden = CreateObject("Hidden");
        hidden->SetActive(false);
        AddRecorder(hidden, journal, "hidden");  // never awake: no OnDestroy
        runtime.Step(0.1f);
        journal.clear();
    }
    EXPECT_FALSE(child);
    EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
}

TEST(RuntimeLoop, CallbacksThatDestroyAtOnceDuringActivationEndCleanly) {
    Journal journal;
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    SceneObject* child = CreateObject("Child", parent);
    SceneObject* sibling = CreateObject("Sibling", parent);
    parent->SetActive(false);
    Recorder* childRecorder = AddRecorder(child, journal, "child");
    AddRecorder(sibling, journal, "sibling");
    const Ref<SceneObject> parentRef(parent);
    // Waking the child destroys the whole hierarchy it is waking in.
    childRecorder->onEnable = [parent](Recorder&) { DestroyImmediate(parent); };
    parent->SetActive(true);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"}))
        << "the sibling was destroyed before it woke: no callbacks";
    EXPECT_EQ(runtime.GetRootCount(), 0);
    runtime.Step(0.1f);
}

TEST(RuntimeLoop, DestroyedObjectsCannotGrowAndOtherDestroysInCallbacksGoTheSameFrame) {
    Journal journal;
    Runtime runtime;
    SceneObject* doomed = CreateObject("Doomed");
    SceneObject* other = CreateObject("Other");
    Recorder* recorder = AddRecorder(doomed, journal, "doomed");
    AddRecorder(other, journal, "other");
    SceneObject* madeDuringDestroy = reinterpret_cast<SceneObject*>(1);
    recorder->onDestroy = [&](Recorder& me) {
        madeDuringDestroy = CreateObject("Late", me.GetObject());
        Destroy(other);
    };
    Log::Capture capture;
    Destroy(doomed);
    runtime.Step(0.1f);
    EXPECT_EQ(madeDuringDestroy, nullptr);
    EXPECT_TRUE(capture.Has(Log::Level::Error, "CreateObject: the parent Doomed is being destroyed; Late was not created"));
    EXPECT_EQ(runtime.GetRootCount(), 0);
    EXPECT_EQ(journal.back(), "other.OnDestroy");
}

class Spawner : public ComponentOf<Spawner> {
protected:
    void OnDestroy() override { CreateObject("Respawned")->AddComponent<Spawner>(); }
};

TEST(RuntimeLoop, ShutdownEndsEvenWhenObjectsKeepBeingMade) {
    Log::Capture capture;
    {
        Runtime runtime;
        CreateObject("Spawner")->AddComponent<Spawner>();
    }
    EXPECT_EQ(capture.Count(Log::Level::Error, "Runtime: objects kept being made while shutting down; the rest is freed without callbacks"), 1);
}

TEST(RuntimeLoop, VerboseLinesFollowTheComponentSwitchOrTheDevelopmentBuild) {
    Journal journal;
    Runtime runtime;
    Recorder* recorder = AddRecorder(CreateObject("Talker"), journal, "t");
    Log::Capture capture;
    recorder->LogVerbose("quiet");
    recorder->isLoggingEnabled = true;
    recorder->LogVerbose("switched");
    recorder->isLoggingEnabled = false;
    Log::SetDevelopmentBuild(true);
    recorder->LogVerbose("development");
    Log::SetDevelopmentBuild(false);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "switched");
    EXPECT_EQ(capture.Lines()[1].text, "development");
    EXPECT_EQ(capture.Lines()[1].level, Log::Level::Info);
}


}  // namespace
