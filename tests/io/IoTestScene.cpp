#include "IoTestScene.h"

#include <cstdlib>
#include <thread>

#include "platform/resources/FetchDelivery.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/StorageRoots.h"

namespace IoTest {

namespace fs = std::filesystem;

IoTestScene::IoTestScene() {
    fs::create_directories(Shipped());
    fs::create_directories(Persistent());
    Engine::StorageRoots::SetShippedAssetsRoot(Shipped().string());
    Engine::StorageRoots::SetPersistentDataRoot(Persistent().string());
    hook = Engine::FetchDelivery::Install(runtime);
}

IoTestScene::~IoTestScene() {
    Engine::Fetcher::Shared().CancelAll();
    runtime.RemoveFrameHook(hook);
}

std::string IoTestScene::ShippedRoot() { return Engine::StorageRoots::ShippedAssetsRoot(); }

std::string IoTestScene::PersistentRoot() { return Engine::StorageRoots::PersistentDataRoot(); }

void IoTestScene::PutShipped(const std::string& relative, const std::string& content) const {
    TestSupport::WriteTextFile(Shipped() / relative, content);
}

void IoTestScene::PutResource(const std::string& relative, const std::string& content) const {
    TestSupport::WriteTextFile(Shipped() / "Resources" / relative, content);
}

void IoTestScene::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.02f);
}

bool IoTestScene::FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Engine::Fetcher& fetcher = Engine::Fetcher::Shared();
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runtime.Step(0.02f);
        // Only a web answer still on its way is worth waiting for.
        if (!done() && fetcher.PendingCount() > 0 && !fetcher.HasFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

size_t IoTestScene::PendingFetches() { return Engine::Fetcher::Shared().PendingCount(); }

void BypassProxies() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
}

}  // namespace IoTest
