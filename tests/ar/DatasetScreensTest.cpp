// The dataset list, the loading screen and the extraction of a shipped dataset.
#include <gtest/gtest.h>

#include "ArTestScene.h"
#include "ar/DatasetArchiveExtractor.h"
#include "ar/DatasetSelector.h"
#include "ar/DynamicDataSetLoader.h"
#include "ar/LoadingManager.h"
#include "ar/SceneLoading.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Quorvel::AR;
namespace fs = std::filesystem;

namespace {

class DatasetList : public ArTest::ArTestScene {
protected:
    // The selector is built on an inactive object so that its fields are all set before it starts;
    // each test fills the folder first and then activates it. The source button is inactive as
    // well and serves as the pattern for the list's buttons.
    DatasetList() {
        Engine::SceneObject* content = Engine::CreateObject("Content");
        frame = content->AddComponent<Engine::RectTransform>();
        Engine::SceneObject* button = Engine::CreateObject("DatasetButton");
        button->AddComponent<Engine::RectTransform>()->sizeDelta = Engine::Vector2(400, 120);
        button->AddComponent<Engine::Button>();
        Engine::CreateObject("Label", button)->AddComponent<Engine::Text>();
        button->SetActive(false);
        selectorObject = Engine::CreateObject("Selector");
        selectorObject->SetActive(false);
        selector = selectorObject->AddComponent<DatasetSelector>();
        selector->pathFromRoot = "quorvel//datasets/";
        selector->ContentFrame = frame;
        selector->instructionText = Engine::CreateObject("Instruction")->AddComponent<Engine::Text>();
        selector->instructionTextList = Engine::CreateObject("ListInstruction")->AddComponent<Engine::Text>();
        selector->srcButton = button->GetComponent<Engine::Button>();
    }

    // The selector's path has a single slash where pathFromRoot has two, so the doubled one is
    // expected to be collapsed.
    std::string Folder() const { return DatasetSelector::DeviceStorageRoot() + "quorvel/datasets/"; }

    Engine::RectTransform* frame = nullptr;
    Engine::SceneObject* selectorObject = nullptr;
    DatasetSelector* selector = nullptr;
};

TEST_F(DatasetList, AFolderWithoutDatasetsSaysSoAndIsMade) {
    EXPECT_EQ(DatasetSelector::DeviceStorageRoot(), Persistent().string() + "/sdcard/");
    // The folder holds a file, but not a dataset description, so the list must still count as
    // empty.
    TestSupport::WriteTextFile(Persistent() / "sdcard" / "quorvel" / "datasets" / "notes.txt", "x");
    selectorObject->SetActive(true);
    EXPECT_EQ(selector->path, Folder());
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_EQ(selector->instructionTextList->text, "No datasets were found!");
    // The user's text shows pathFromRoot as it was set, double slash included, unlike the path
    // used for reading. The comparison is letter for letter, spelling included.
    EXPECT_EQ(selector->instructionText->text, "Copy dataset DAT and XML files to the dirctory:\nquorvel//datasets/");
    EXPECT_TRUE(selector->buttonList.empty());
    // The height with no button at all: 0 * 250 + 300.
    EXPECT_FLOAT_EQ(frame->GetSize().y, 300.0f);
}

TEST_F(DatasetList, EveryDescriptionBelowTheFolderGetsAButtonThatChoosesIt) {
    MakeDataset(fs::path(Folder()) / "gates", {"gate_a"});
    MakeDataset(fs::path(Folder()) / "shop" / "walls", {"wall"});
    selectorObject->SetActive(true);
    ASSERT_EQ(selector->availableDatasets.size(), 2u);
    ASSERT_EQ(selector->buttonList.size(), 2u);
    EXPECT_EQ(selector->instructionTextList->text, "SELECT A DATASET TO LOAD:");
    // Each button adds 250 to the fixed 300, which makes 800 for two.
    EXPECT_FLOAT_EQ(frame->GetSize().y, 2 * 250.0f + 300.0f);
    Engine::SceneObject* second = selector->buttonList[1].Get();
    ASSERT_TRUE(second);
    // The pattern button is inactive, so a copy has to be switched on to be seen.
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->GetParent(), frame->GetObject());
    // The second button's place is -480, measured downwards from the frame.
    EXPECT_FLOAT_EQ(second->GetLocalPosition().y, -350.0f - 130.0f);
    EXPECT_EQ(second->GetComponentInChildren<Engine::Text>(true)->text, "shop/walls.xml");

    // A raw pointer cannot tell that its object is gone, whereas this reference turns false; the
    // check after the second showing relies on that.
    const Engine::Ref<Engine::SceneObject> secondRef(second);
    Engine::Log::Capture log;
    // The click hands the choice over through the loader's static field, as a full path, although
    // the label shows only the part below the folder.
    second->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(DynamicDataSetLoader::dataSetName, Folder() + "shop/walls.xml");
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "Selected dataset: " + Folder() + "shop/walls.xml"));

    // Shown again: the old buttons go, the list is made anew.
    selectorObject->SetActive(false);
    // Only the description is removed. The data file left behind must not produce a button by
    // itself.
    fs::remove(fs::path(Folder()) / "gates.xml");
    selectorObject->SetActive(true);
    // The old buttons have to be gone by the end of this frame, not at the moment the list is
    // shown.
    Frames(1);
    EXPECT_EQ(selector->buttonList.size(), 1u);
    EXPECT_FALSE(secondRef);
}

// The root is taken off the front, then a line break goes in after the last backslash only:
// "a\b\name.xml" breaks once, before "name.xml". Forward slashes cause no break, and a file
// outside the root keeps its whole path.
TEST(DatasetSelectorLabel, BreaksAfterTheLastBackslash) {
    struct Case {
        const char* file;
        const char* label;
    };
    for (const Case& c : {Case{"/root/path/sub\\name.xml", "sub\\\nname.xml"}, Case{"/root/path/name.xml", "name.xml"},
                          Case{"/root/path/a\\b\\name.xml", "a\\b\\\nname.xml"}, Case{"/elsewhere/x.xml", "/elsewhere/x.xml"}})
        EXPECT_EQ(DatasetSelector::Label(c.file, "/root/path/"), c.label) << c.file;
}

class LoadingScreen : public ArTest::ArTestScene {};

TEST_F(LoadingScreen, ShowsTheArTutorialForArScenesAndLoadsAFrameLater) {
    struct Case {
        const char* scene;
        bool ar;
    };
    // The decision is made on "_AR" in the scene's name, with its case: "_AR" alone is enough,
    // "Ar_scene" is not.
    for (const Case& c : {Case{"Config_AR", true}, Case{"Configurator", false}, Case{"_AR", true}, Case{"Ar_scene", false}}) {
        // A new list for each case, with a loader that writes into it, so one case's loads cannot
        // count for the next.
        std::vector<std::string> loaded;
        SceneLoading::SetLoaders([&](const std::string& s) { loaded.push_back(s); }, {});
        auto ar = std::make_shared<Engine::Sprite>();
        auto cb = std::make_shared<Engine::Sprite>();
        Engine::SceneObject* screen = Engine::CreateObject("Loading");
        // Inactive until the pictures and the scene name are set, because activation chooses the
        // picture from them at once.
        screen->SetActive(false);
        auto* manager = screen->AddComponent<LoadingManager>();
        manager->loadImageComponent = Engine::CreateObject("Picture", screen)->AddComponent<Engine::Image>();
        manager->arTutorial = ar;
        manager->cbTutorial = cb;
        LoadingManager::sceneToLoad = c.scene;
        screen->SetActive(true);
        EXPECT_EQ(manager->loadImageComponent->sprite, c.ar ? ar : cb) << c.scene;
        EXPECT_TRUE(loaded.empty()) << "loading waits one frame";
        Frames(2);
        // Comparing with a list of one entry also shows that the second frame did not load the
        // scene again.
        EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
        screen->SetActive(false);
        // Hiding the screen lets go of the tutorial picture.
        EXPECT_EQ(manager->loadImageComponent->sprite, nullptr);
        // Destroyed at once rather than later, so no old loading screen is left when the next case
        // runs its frames.
        Engine::DestroyImmediate(screen);
    }
}

class Extraction : public ArTest::ArTestScene {
protected:
    bool Run(const std::string& name) {
        // The extractor opens its next scene by number, so only the second loader is given; it
        // records the number instead of loading anything.
        SceneLoading::SetLoaders({}, [this](int n) { loadedScene = n; });
        auto* extractor = Engine::CreateObject("Extractor")->AddComponent<DatasetArchiveExtractor>();
        extractor->dataSetName = name;
        // Steps until a scene is asked for, at most 20 frames, so an extraction that never
        // finishes fails the test instead of hanging it.
        for (int i = 0; i < 20 && loadedScene < 0; ++i) Frames(1);
        return extractor->Extracted();
    }
    // -1 stands for no scene asked for yet; the loop in Run depends on it being negative.
    int loadedScene = -1;
};

TEST_F(Extraction, CopiesBothFilesAndOpensSceneOne) {
    MakeDataset(Shipped() / "ARSETS" / "demo", {"gate_a"});
    Engine::Log::Capture log;
    EXPECT_TRUE(Run("demo"));
    EXPECT_EQ(loadedScene, 1);
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "ARSETS" / "demo.xml"),
              TestSupport::ReadTextFile(Shipped() / "ARSETS" / "demo.xml"));
    // The data file is compared by size only, the description by its full text.
    EXPECT_EQ(fs::file_size(Persistent() / "ARSETS" / "demo.dat"), fs::file_size(Shipped() / "ARSETS" / "demo.dat"));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info,
                        "uirOfDatasetInObb: " + Engine::StorageRoots::ShippedAssetsRoot() + "/ARSETS/demo.xml"));
}

// The new description can be fetched but its data cannot. Writing the description alone would pair
// it with the old data, so neither file may be replaced until both have arrived.
TEST_F(Extraction, AFailedFetchLeavesThePairThatWasThere) {
    // Shipped: only the description. Already extracted: an older pair.
    TestSupport::WriteTextFile(Shipped() / "ARSETS" / "demo.xml", "<new/>");
    TestSupport::WriteTextFile(Persistent() / "ARSETS" / "demo.xml", "<old/>");
    TestSupport::WriteTextFile(Persistent() / "ARSETS" / "demo.dat", "old data");
    Engine::Log::Capture log;
    EXPECT_FALSE(Run("demo"));
    // The scene opens even though the extraction failed, so the user is not left waiting on this
    // screen.
    EXPECT_EQ(loadedScene, 1);
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "ARSETS" / "demo.xml"), "<old/>");
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "ARSETS" / "demo.dat"), "old data");
    EXPECT_GE(log.CountContaining(Engine::Log::Level::Error, "not extracted"), 1);
}

}  // namespace
