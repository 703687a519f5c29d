#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/FetchDelivery.h"

namespace {

using Engine::Fetcher;
using Engine::FetchResult;

// Starts a fetch in Start and waits for it in a routine; notes in which frame things happened.
class Loader : public Engine::ComponentOf<Loader> {
public:
    std::string url;
    int callbackFrame = -1;
    int routineFrame = -1;
    bool updateSawCallback = false;
    std::string text;

    void Start() override {
        Fetcher::Shared().Fetch(url, [this](const FetchResult&) { callbackFrame = Engine::Runtime::Current()->GetFrameCount(); });
        StartRoutine(Load());
    }
    void Update() override {
        if (callbackFrame == Engine::Runtime::Current()->GetFrameCount()) updateSawCallback = true;
    }

private:
    Engine::Routine Load() {
        auto handle = Fetcher::Shared().Fetch(url);
        co_await Engine::FetchDelivery::Finished(handle);
        text = handle.Result().Text();
        routineFrame = Engine::Runtime::Current()->GetFrameCount();
    }
};

TEST(FetchDeliveryTest, FetchesCompleteInTheNextFrameBeforeUpdate) {
    TestSupport::TempDir temp;
    TestSupport::WriteTextFile(temp / "a.txt", "delivered");
    Engine::Runtime runtime;
    const int hook = Engine::FetchDelivery::Install(runtime);
    Loader* loader = runtime.CreateObject("loader")->AddComponent<Loader>();
    loader->url = (temp / "a.txt").string();

    runtime.Step(0.02f);  // Start: both fetches begin
    const int startFrame = runtime.GetFrameCount();
    EXPECT_EQ(loader->callbackFrame, -1);
    EXPECT_EQ(loader->routineFrame, -1);

    runtime.Step(0.02f);
    EXPECT_EQ(loader->callbackFrame, startFrame + 1);
    EXPECT_TRUE(loader->updateSawCallback);
    EXPECT_EQ(loader->routineFrame, startFrame + 1);
    EXPECT_EQ(loader->text, "delivered");

    // Without the hook nothing is handed over any more.
    runtime.RemoveFrameHook(hook);
    bool called = false;
    Fetcher::Shared().Fetch((temp / "a.txt").string(), [&](const FetchResult&) { called = true; });
    runtime.Step(0.02f);
    EXPECT_FALSE(called);
    Fetcher::Shared().CancelAll();
}

}  // namespace
