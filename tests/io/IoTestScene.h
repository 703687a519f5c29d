#pragma once
// Shared set-up of the file and download tests: a temporary shipped-assets folder ("assets",
// resources under "assets/Resources") and persistent data folder ("data"), a runtime with fetch
// delivery, and helpers to drive frames. The fetcher's headers stay in IoTestScene.cpp, so tests
// of interface images can include this one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Runtime.h"
#include "support/TestSupport.h"

namespace IoTest {

class IoTestScene : public testing::Test {
protected:
    IoTestScene();
    ~IoTestScene() override;

    std::filesystem::path Shipped() const { return temp / "assets"; }
    std::filesystem::path Persistent() const { return temp / "data"; }
    static std::string ShippedRoot();
    static std::string PersistentRoot();

    void PutShipped(const std::string& relative, const std::string& content) const;
    void PutResource(const std::string& relative, const std::string& content) const;

    void Frames(int count);
    // Frames until `done` holds: local fetches need one frame, web ones a real answer of the
    // local server (a bounded wait).
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Fetches started and not yet handed over.
    static size_t PendingFetches();

    TestSupport::TempDir temp;
    Engine::Runtime runtime;
    int hook = 0;
};

// A proxy set in the environment must not see requests to the local test server.
void BypassProxies();

}  // namespace IoTest
