#pragma once
// Shared set-up of the file and download tests: a temporary shipped-assets folder ("assets",
// resources under "assets/Resources") and persistent data folder ("data"), a runtime with fetch
// delivery, and helpers to drive frames.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/Runtime.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/StorageRoots.h"
#include "support/TestSupport.h"

namespace IoTest {

namespace fs = std::filesystem;

class IoTestScene : public testing::Test {
protected:
    IoTestScene() {
        fs::create_directories(Shipped());
        fs::create_directories(Persistent());
        Engine::StorageRoots::SetShippedAssetsRoot(Shipped().string());
        Engine::StorageRoots::SetPersistentDataRoot(Persistent().string());
        hook = Engine::FetchDelivery::Install(runtime);
    }
    ~IoTestScene() override {
        Engine::Fetcher::Shared().CancelAll();
        runtime.RemoveFrameHook(hook);
    }

    fs::path Shipped() const { return temp / "assets"; }
    fs::path Persistent() const { return temp / "data"; }
    std::string ShippedRoot() const { return Engine::StorageRoots::ShippedAssetsRoot(); }
    std::string PersistentRoot() const { return Engine::StorageRoots::PersistentDataRoot(); }

    void PutShipped(const std::string& relative, const std::string& content) const {
        TestSupport::WriteTextFile(Shipped() / relative, content);
    }
    void PutResource(const std::string& relative, const std::string& content) const {
        TestSupport::WriteTextFile(Shipped() / "Resources" / relative, content);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Step(0.02f);
    }
    // Frames until `done` holds: local fetches need one frame, web ones a real answer of the
    // local server (bounded wait).
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runtime.Step(0.02f);
            if (!done() && Engine::Fetcher::Shared().PendingCount() > 0 && !Engine::Fetcher::Shared().HasFinished())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TestSupport::TempDir temp;
    Engine::Runtime runtime;
    int hook = 0;
};

// A proxy set in the environment must not see requests to the local test server.
inline void BypassProxies() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
}

}  // namespace IoTest
