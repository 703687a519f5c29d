/*
 * Gives each AR test a fresh world: its own temporary folders serve as storage roots, fetches are
 * delivered through its own runtime, and the static fields that AR components share are emptied.
 * The constructor does this before it adds the tracking engine, so components start on clean
 * state. Tests then advance time themselves through Frames, and the destructor detaches what
 * outlives the fixture.
 */
#include "ArTestScene.h"

#include "ar/DynamicDataSetLoader.h"
#include "ar/DynamicTrackableEventHandler.h"
#include "ar/LoadingManager.h"
#include "ar/ModelLoader.h"
#include "ar/SceneLoading.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/StorageRoots.h"
#include "platform/tracking/DatasetBuilder.h"

namespace ArTest {

namespace fs = std::filesystem;
using namespace Quorvel::AR;

ArTestScene::ArTestScene() {
    fs::create_directories(Persistent());
    fs::create_directories(Shipped());
    Engine::StorageRoots::SetShippedAssetsRoot(Shipped().string());
    Engine::StorageRoots::SetPersistentDataRoot(Persistent().string());
    // The hook's number is kept because the destructor needs it to take the delivery off the
    // runtime again.
    hook = Engine::FetchDelivery::Install(runtime);
    DynamicDataSetLoader::dataSetName.clear();
    DynamicDataSetLoader::loadedDataset.clear();
    DynamicDataSetLoader::registered = false;
    ModelLoader::trackerTransform = nullptr;
    ModelLoader::lastLoadID.clear();
    ModelLoader::lastModel = nullptr;
    LoadingManager::sceneToLoad.clear();
    DynamicTrackableEventHandler::OnTrackableEvent.RemoveAllListeners();
    SceneLoading::SetLoaders({}, {});
    engineObject = Engine::CreateObject("ARCamera");
    engine = engineObject->AddComponent<Engine::Tracking::TrackingEngine>();
}

ArTestScene::~ArTestScene() {
    // Pending fetches are cancelled while the delivery hook and the runtime still exist; the
    // members are destroyed only after this body.
    Engine::Fetcher::Shared().CancelAll();
    runtime.RemoveFrameHook(hook);
    Engine::StorageRoots::SetPersistentDataRoot("");
}

std::string ArTestScene::MakeDataset(const fs::path& base, const std::vector<std::string>& names) const {
    Engine::Tracking::TargetDataset d;
    fs::create_directories(base.parent_path());
    for (const auto& name : names) {
        // The name enters the dataset only through the picture's file name, hence one copy of the
        // shared picture per target.
        const fs::path picture = temp / (name + ".png");
        fs::copy_file(TestSupport::SharedTestData("ar/rich.png"), picture, fs::copy_options::overwrite_existing);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(Engine::Tracking::AddTargetFromFile(d, picture.string(), 0.297, nullptr));
    }
    EXPECT_TRUE(d.Save(base.string()));
    return base.string() + ".xml";
}

void ArTestScene::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1.0f / 30);
}

}  // namespace ArTest
