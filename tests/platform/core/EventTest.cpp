#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Event;

TEST(Event, RaisesPersistentThenRuntimeListenersInOrderWithTheLivePayload) {
    Event<std::vector<std::string>&> event;
    std::vector<std::string> calls;
    event.AddListener([&](std::vector<std::string>& list) { calls.push_back("runtime:" + list[0]); });
    event.AddPersistentListener([&](std::vector<std::string>& list) {
        calls.push_back("wiring:" + list[0]);
        list.push_back("seen");
    });
    std::vector<std::string> payload{"a"};
    event.Invoke(payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"wiring:a", "runtime:a"}));
    EXPECT_EQ(payload.size(), 2u);  // listeners got the sender's own list
}

TEST(Event, AnIdKeptFromAReplacedEventRemovesNothingFromItsSuccessor) {
    // A static event reset to a fresh one: a subscriber that still holds its old id must not take
    // away the subscription made on the new event.
    Event<int> event;
    const auto stale = event.AddListener([](int) {});
    event = Event<int>();
    int heard = 0;
    event.AddListener([&](int v) { heard += v; });
    event.RemoveListener(stale);
    event.Invoke(1);
    EXPECT_EQ(heard, 1);
}

TEST(Event, RemoveAllListenersKeepsTheWiringAndMutingSilencesOnlyTheWiring) {
    Event<int> event;
    int wiring = 0, runtime = 0;
    event.AddPersistentListener([&](int v) { wiring += v; });
    event.AddListener([&](int v) { runtime += v; });
    event.RemoveAllListeners();
    event.Invoke(2);
    EXPECT_EQ(wiring, 2);
    EXPECT_EQ(runtime, 0);

    event.AddListener([&](int v) { runtime += v; });
    event.SetPersistentMuted(true);
    event.Invoke(3);
    EXPECT_EQ(wiring, 2);
    EXPECT_EQ(runtime, 3);
}

TEST(Event, ListenerRemovedDuringRaiseStillRunsThisTimeButNotNext) {
    Event<> event;
    int first = 0, second = 0;
    Event<>::ListenerId secondId = 0;
    event.AddListener([&] {
        ++first;
        event.RemoveListener(secondId);
    });
    secondId = event.AddListener([&] { ++second; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

}  // namespace

namespace {
TEST(Event, CopyKeepsTheWiringButNotRuntimeListeners) {
    Engine::Event<int> original;
    int wiring = 0, runtime = 0;
    original.AddPersistentListener([&](int v) { wiring += v; });
    original.AddListener([&](int v) { runtime += v; });
    Engine::Event<int> copy = original;
    copy.Invoke(5);
    EXPECT_EQ(wiring, 5);
    EXPECT_EQ(runtime, 0);
}
}  // namespace

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace {

// A button-like template: its click is wired to a counter on its own child.
class Counter : public Engine::ComponentOf<Counter> {
public:
    int hits = 0;
    void Hit(int amount) { hits += amount; }
};

class Clicker : public Engine::ComponentOf<Clicker> {
public:
    Engine::Event<int> onClick;

protected:
    void RemapReferences(const Engine::CloneMap& map) override { onClick.RemapPersistentTargets(map); }
};

TEST(Event, WiringToAMemberOfACopiedHierarchyFollowsTheCopy) {
    Engine::Runtime runtime;
    Engine::SceneObject* button = Engine::CreateObject("Button");
    auto* counter = Engine::CreateObject("Label", button)->AddComponent<Counter>();
    auto* outside = Engine::CreateObject("Outside")->AddComponent<Counter>();
    auto* clicker = button->AddComponent<Clicker>();
    clicker->onClick.AddPersistentListener(counter, &Counter::Hit);
    clicker->onClick.AddPersistentListener(outside, &Counter::Hit);

    Engine::SceneObject* copy = Engine::Instantiate(button);
    copy->GetComponent<Clicker>()->onClick.Invoke(2);
    EXPECT_EQ(counter->hits, 0);  // the original's label is not the copy's
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Counter>()->hits, 2);
    EXPECT_EQ(outside->hits, 2);  // wiring to something outside the copy stays

    clicker->onClick.Invoke(1);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(outside->hits, 3);
}

}  // namespace
