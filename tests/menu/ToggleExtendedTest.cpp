#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestScene.h"
#include "menu/ToggleExtended.h"
#include "menu/ToggleGroupExtended.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/ui/ToggleGroup.h"

using namespace Engine;

namespace {

class ToggleExtendedTest : public testing::Test {
protected:
    ToggleExtended* Make(const std::string& name, const std::string& id) {
        auto* toggle = MenuScene::AddToggle<ToggleExtended>(CreateObject("Holder"), name);
        toggle->toggleGroupID = id;
        return toggle;
    }

    MenuScene scene;
    Log::Capture log;
};

TEST_F(ToggleExtendedTest, ForceStateToIDReachesEveryToggleWithTheIdActiveOrNot) {
    ToggleExtended* a = Make("A", "visibility");
    ToggleExtended* b = Make("B", "visibility");
    ToggleExtended* c = Make("C", "visibility");
    ToggleExtended* other = Make("Other", "snapping");
    c->GetObject()->SetActive(false);  // active once, inactive now
    int activated = 0;
    std::vector<bool> heardByC;
    for (ToggleExtended* t : {a, b, c}) t->onActivated.AddPersistentListener([&activated] { ++activated; });
    c->onValueChanged.AddPersistentListener([&heardByC](bool on) { heardByC.push_back(on); });

    a->ForceStateToID(true);
    EXPECT_TRUE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    EXPECT_TRUE(c->IsOn());
    EXPECT_FALSE(other->IsOn());
    // Each one hears the change, then the event once more: activated twice.
    EXPECT_EQ(heardByC, (std::vector<bool>{true, true}));
    EXPECT_EQ(activated, 6);
    EXPECT_EQ(log.Count(Log::Level::Info, std::to_string(Time::frameCount()) + " Forcing toggle state: visibility=True"), 4);

    // Already in the state: nothing is raised.
    heardByC.clear();
    b->ForceStateToID(true);
    EXPECT_TRUE(heardByC.empty());
    c->ForceStateToID(false);
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(heardByC, (std::vector<bool>{false, false}));
}

TEST_F(ToggleExtendedTest, ANeverActiveToggleDoesNotFollowAndADestroyedOneLeaves) {
    ToggleExtended* a = Make("A", "id");
    SceneObject* sleeping = CreateObject("Sleeping");
    sleeping->SetActive(false);
    auto* neverActive = MenuScene::AddToggle<ToggleExtended>(sleeping, "Never");
    neverActive->toggleGroupID = "id";
    EXPECT_EQ(ToggleExtended::onForceState.GetListenerCount(), 1);
    a->ForceStateToID(true);
    EXPECT_FALSE(neverActive->IsOn());

    Destroy(a->GetObject());
    scene.Step();
    EXPECT_EQ(ToggleExtended::onForceState.GetListenerCount(), 0);
}

TEST_F(ToggleExtendedTest, AToggleThatOutlivesAResetOfTheStaticsLeavesTheOthersSubscribed) {
    // The statics put back while a toggle is still alive (as between tests): the subscription it
    // remembers belongs to the former event, and must not cost a newer toggle its own.
    for (const bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "survivor destroyed" : "survivor enabled again");
        StaticState::ResetAll();
        ToggleExtended* survivor = Make("Survivor", "id");
        StaticState::ResetAll();
        ToggleExtended* newer = Make("Newer", "id");
        ASSERT_EQ(ToggleExtended::onForceState.GetListenerCount(), 1);

        if (destroyed) {
            DestroyImmediate(survivor->GetObject()->GetParent());
        } else {
            survivor->SetEnabled(false);
            survivor->SetEnabled(true);
        }
        EXPECT_EQ(ToggleExtended::onForceState.GetListenerCount(), destroyed ? 1 : 2);
        newer->ForceStateToID(true);
        EXPECT_TRUE(newer->IsOn());
        if (!destroyed) {
            EXPECT_TRUE(survivor->IsOn()) << "subscribed to the new event on enabling";
            DestroyImmediate(survivor->GetObject()->GetParent());
        }
        DestroyImmediate(newer->GetObject()->GetParent());
        EXPECT_EQ(ToggleExtended::onForceState.GetListenerCount(), 0);
    }
}

TEST_F(ToggleExtendedTest, CopiesSubscribeOnTheirOwnAndActivationSurvivesAdoption) {
    // The template sits under a group: the group replaces the run-time subscribers of its toggles,
    // and the toggle subscribes again when the group enables it.
    SceneObject* groupObject = CreateObject("Group");
    auto* group = groupObject->AddComponent<ToggleGroupExtended>();
    group->allowedSimultaniousToggles = 0;
    auto* model = MenuScene::AddToggle<ToggleExtended>(groupObject, "Model");
    model->toggleGroupID = "tool";
    SceneObject* copyObject = Instantiate(model->GetObject(), groupObject);
    auto* copy = copyObject->GetComponent<ToggleExtended>();
    EXPECT_EQ(ToggleExtended::onForceState.GetListenerCount(), 2) << "the copy does not take over the template's subscription";
    scene.Step();
    ASSERT_EQ(group->toggles.size(), 2u);

    int activated = 0;
    copy->onActivated.AddPersistentListener([&activated] { ++activated; });
    copy->SetIsOn(true);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(copy->onValueChanged.GetListenerCount(), 2) << "the group's and the toggle's own";

    model->ForceStateToID(false);
    EXPECT_FALSE(copy->IsOn());
    copy->ForceStateToID(true);
    EXPECT_TRUE(model->IsOn());
}

TEST_F(ToggleExtendedTest, AToggleKeptOnByItsGroupIsNotAnnouncedOff) {
    SceneObject* holder = CreateObject("Tools");
    auto* group = holder->AddComponent<ToggleGroup>();  // keeps one on
    auto* move = MenuScene::AddToggle<ToggleExtended>(holder, "Move");
    move->toggleGroupID = "move";
    move->SetGroup(group);
    move->SetIsOn(true);
    std::vector<bool> heard;
    move->onValueChanged.AddPersistentListener([&heard](bool on) { heard.push_back(on); });
    move->ForceStateToID(false);
    EXPECT_TRUE(move->IsOn());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
