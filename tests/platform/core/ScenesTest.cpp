// Scenes by name: additive loading keeps what is open, unloading destroys only the scene's own
// roots (at the end of the frame), single loading replaces the loaded scenes, and every refusal
// leaves the scene graph as it was.
#include "platform/core/Scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"

namespace {

using Engine::Scenes;

class ScenesTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::StaticState::ResetAll();
        Engine::CreateObject("Base");
        Scenes::Register("Garden", [] {
            Engine::SceneObject* lawn = Engine::CreateObject("Lawn");
            Engine::CreateObject("Hedge", lawn);
            Engine::CreateObject("Bench");
        });
        Scenes::Register("Street", [] { Engine::CreateObject("Pavement"); });
        Scenes::Register("EmptyScene", [] {});
    }
    void TearDown() override { Engine::StaticState::ResetAll(); }

    std::vector<std::string> Roots() const {
        std::vector<std::string> names;
        for (Engine::SceneObject* root : runtime.GetRootObjects()) names.push_back(root->name);
        return names;
    }

    Engine::Runtime runtime;
};

TEST_F(ScenesTest, AdditiveLoadsKeepTheOpenScenesAndUnloadRemovesOnlyItsOwnRoots) {
    ASSERT_TRUE(Scenes::LoadAdditive("Garden"));
    ASSERT_TRUE(Scenes::LoadAdditive(1));  // Street, by its number
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Base", "Lawn", "Bench", "Pavement"}));
    EXPECT_EQ(Scenes::Loaded(), (std::vector<std::string>{"Garden", "Street"}));

    Engine::Ref<Engine::SceneObject> hedge = Engine::FindObject("Hedge");
    ASSERT_TRUE(Scenes::Unload("Garden"));
    EXPECT_FALSE(Scenes::IsLoaded("Garden"));
    EXPECT_TRUE(hedge) << "destroyed at the end of the frame, like Destroy";
    runtime.Step(0.1f);
    EXPECT_FALSE(hedge);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Base", "Pavement"}));

    // Loaded again, it is built afresh.
    ASSERT_TRUE(Scenes::LoadAdditive("Garden"));
    EXPECT_NE(Engine::FindObject("Hedge"), nullptr);
}

TEST_F(ScenesTest, SingleLoadReplacesEveryLoadedSceneButNotTheProgramsOwnObjects) {
    Scenes::LoadAdditive("Garden");
    Scenes::LoadAdditive("Street");
    ASSERT_TRUE(Scenes::Load("EmptyScene"));
    runtime.Step(0.1f);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Base"}));
    EXPECT_EQ(Scenes::Loaded(), (std::vector<std::string>{"EmptyScene"}));
}

TEST_F(ScenesTest, RefusedRequestsChangeNothing) {
    Scenes::LoadAdditive("Garden");
    struct Case {
        const char* what;
        bool (*call)();
    };
    const Case cases[] = {
        {"unknown name", [] { return Scenes::LoadAdditive("Moon"); }},
        {"unknown number", [] { return Scenes::LoadAdditive(7); }},
        {"negative number", [] { return Scenes::LoadAdditive(-1); }},
        {"loaded twice", [] { return Scenes::LoadAdditive("Garden"); }},
        {"single load of an unknown name", [] { return Scenes::Load("Moon"); }},
        {"unload of a scene not loaded", [] { return Scenes::Unload("Street"); }},
        {"unload of an unknown number", [] { return Scenes::Unload(9); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.call()) << c.what;
        runtime.Step(0.1f);
        EXPECT_EQ(Roots(), (std::vector<std::string>{"Base", "Lawn", "Bench"})) << c.what;
        EXPECT_EQ(Scenes::Loaded(), (std::vector<std::string>{"Garden"})) << c.what;
    }
}

TEST_F(ScenesTest, ASceneLoadedByAnotherSceneKeepsItsOwnObjects) {
    Scenes::Register("Town", [] {
        Engine::CreateObject("Square");
        Scenes::LoadAdditive("Street");
    });
    ASSERT_TRUE(Scenes::LoadAdditive("Town"));
    EXPECT_EQ(Scenes::Loaded(), (std::vector<std::string>{"Town", "Street"}));
    ASSERT_TRUE(Scenes::Unload("Town"));
    runtime.Step(0.1f);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Base", "Pavement"}));
    ASSERT_TRUE(Scenes::Unload("Street"));
    runtime.Step(0.1f);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Base"}));
}

TEST_F(ScenesTest, ABuilderThatThrowsLeavesWhatItBuiltUnloadable) {
    Scenes::Register("Broken", [] {
        Engine::CreateObject("Half");
        throw std::runtime_error("no ground");
    });
    EXPECT_TRUE(Scenes::LoadAdditive("Broken"));
    ASSERT_TRUE(Scenes::Unload("Broken"));
    runtime.Step(0.1f);
    EXPECT_EQ(Engine::FindObject("Half"), nullptr);
}

TEST(ScenesRuntime, ScenesOfARuntimeThatIsGoneAreNoLongerLoaded) {
    Engine::StaticState::ResetAll();
    Scenes::Register("EmptyScene", [] {});
    {
        Engine::Runtime first;
        ASSERT_TRUE(Scenes::LoadAdditive("EmptyScene"));
    }
    Engine::Runtime second;
    Engine::CreateObject("Keep");
    EXPECT_TRUE(Scenes::Loaded().empty());
    EXPECT_TRUE(Scenes::LoadAdditive("EmptyScene"));
    Engine::StaticState::ResetAll();
}

}  // namespace
