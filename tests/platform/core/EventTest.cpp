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
