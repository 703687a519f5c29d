// Scene changes the AR components ask for, with nothing wired: the loading screen loads the
// engine's scene it names one frame after it shows, in place of the loaded scenes; a scene number
// reaches the engine's scene of that number; a scene nobody knows is said and changes nothing.
#include "ar/SceneLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArTestScene.h"
#include "ar/LoadingManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/StaticState.h"

namespace {

using namespace Quorvel::AR;

class UnwiredSceneLoading : public ArTest::ArTestScene {
protected:
    void SetUp() override {
        SceneLoading::SetLoaders({}, {});
        Engine::Scenes::Register("EmptyScene", [] {});
        Engine::Scenes::Register("Jardin_AR", [] { Engine::CreateObject("Pelouse"); });
    }
    // The scenes registered here go with the rest of the static state.
    void TearDown() override { Engine::StaticState::ResetAll(); }
};

TEST_F(UnwiredSceneLoading, TheLoadingScreenLoadsTheEnginesSceneAFrameLater) {
    Engine::Scenes::LoadAdditive("EmptyScene");
    LoadingManager::sceneToLoad = "Jardin_AR";
    Engine::CreateObject("Loading")->AddComponent<LoadingManager>();
    EXPECT_EQ(Engine::Scenes::Loaded(), std::vector<std::string>{"EmptyScene"});
    Frames(2);
    EXPECT_EQ(Engine::Scenes::Loaded(), std::vector<std::string>{"Jardin_AR"});
    EXPECT_NE(Engine::FindObject("Pelouse"), nullptr);
}

TEST_F(UnwiredSceneLoading, NumbersNameTheEnginesScenesAndUnknownScenesAreSaid) {
    SceneLoading::Load(1);
    EXPECT_EQ(Engine::Scenes::Loaded(), std::vector<std::string>{"Jardin_AR"});
    Engine::Log::Capture log;
    SceneLoading::Load("Lune");
    SceneLoading::Load(5);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning, "No screen change is wired: scene Lune stays unloaded"));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning, "No screen change is wired: scene number 5 stays unloaded"));
    EXPECT_EQ(Engine::Scenes::Loaded(), std::vector<std::string>{"Jardin_AR"});
}

}  // namespace
