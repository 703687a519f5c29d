#include <gtest/gtest.h>

#include <vector>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace Engine;

namespace {

struct Heard {
    std::vector<bool> values;
};

Toggle* MakeToggle(SceneObject* parent, const std::string& name, Rect area, Heard& heard) {
    SceneObject* object = UiScene::Panel(name, parent, area);
    auto* toggle = object->AddComponent<Toggle>();
    toggle->onValueChanged.AddListener([&heard](bool on) { heard.values.push_back(on); });
    return toggle;
}

class ToggleTest : public testing::Test {
protected:
    UiScene scene;
    ToggleGroup* group = CreateObject("Group", scene.canvas)->AddComponent<ToggleGroup>();
};

TEST_F(ToggleTest, ValueChangedOnlyOnChangeAndSilentSetter) {
    Heard heard;
    Toggle* toggle = MakeToggle(scene.canvas, "T", {0, 0, 50, 50}, heard);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(heard.values, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, SwitchingOneOnSwitchesTheOthersOff) {
    Heard a, b, c;
    Toggle* ta = MakeToggle(scene.canvas, "A", {0, 0, 50, 50}, a);
    Toggle* tb = MakeToggle(scene.canvas, "B", {100, 0, 50, 50}, b);
    Toggle* tc = MakeToggle(scene.canvas, "C", {200, 0, 50, 50}, c);
    for (Toggle* t : {ta, tb, tc}) t->SetGroup(group);

    ta->SetIsOn(true);
    scene.input->Tap(1, {110, 10});  // B by touch
    scene.Step(2);
    EXPECT_FALSE(ta->IsOn());
    EXPECT_TRUE(tb->IsOn());
    EXPECT_FALSE(tc->IsOn());
    EXPECT_EQ(a.values, (std::vector<bool>{true, false}));
    EXPECT_EQ(b.values, (std::vector<bool>{true}));
    EXPECT_TRUE(c.values.empty());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{tb}));

    // Tapping the one that is on keeps it on unless the group allows switching off.
    scene.input->Tap(1, {110, 10});
    scene.Step(2);
    EXPECT_TRUE(tb->IsOn());
    group->allowSwitchOff = true;
    scene.input->Tap(1, {110, 10});
    scene.Step(2);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, SetAllTogglesOffNotifiesEachOneThatWasOn) {
    Heard a, b;
    Toggle* ta = MakeToggle(scene.canvas, "A", {0, 0, 50, 50}, a);
    Toggle* tb = MakeToggle(scene.canvas, "B", {100, 0, 50, 50}, b);
    ta->SetIsOn(true);
    tb->SetIsOn(true);
    ta->SetGroup(group);
    tb->SetGroup(group);  // joining while on switches the one already on off
    EXPECT_FALSE(ta->IsOn());
    a.values.clear();
    b.values.clear();
    group->SetAllTogglesOff();
    EXPECT_FALSE(tb->IsOn());
    EXPECT_TRUE(a.values.empty());
    EXPECT_EQ(b.values, (std::vector<bool>{false}));
    tb->SetIsOn(true);
    group->SetAllTogglesOff(false);
    EXPECT_EQ(b.values, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, UnboundTogglesAreIndependentAndDestroyedOnesLeaveTheGroup) {
    Heard a, b;
    Toggle* ta = MakeToggle(scene.canvas, "A", {0, 0, 50, 50}, a);
    Toggle* tb = MakeToggle(scene.canvas, "B", {100, 0, 50, 50}, b);
    ta->SetGroup(group);
    tb->SetGroup(group);
    tb->SetGroup(nullptr);
    ta->SetIsOn(true);
    tb->SetIsOn(true);
    EXPECT_TRUE(ta->IsOn());
    EXPECT_EQ(group->GetToggles(), (std::vector<Toggle*>{ta}));
    Destroy(ta->GetObject());
    scene.Step();
    EXPECT_TRUE(group->GetToggles().empty());
}

TEST_F(ToggleTest, CopiesOfATemplateJoinItsGroup) {
    Heard heard;
    Toggle* model = MakeToggle(scene.canvas, "Model", {0, 0, 50, 50}, heard);
    model->SetGroup(group);
    SceneObject* first = Instantiate(model->GetObject(), scene.canvas);
    SceneObject* second = Instantiate(model->GetObject(), scene.canvas);
    Toggle* t1 = first->GetComponent<Toggle>();
    Toggle* t2 = second->GetComponent<Toggle>();
    EXPECT_EQ(group->GetToggles(), (std::vector<Toggle*>{model, t1, t2}));
    t1->SetIsOn(true);
    t2->SetIsOn(true);
    EXPECT_FALSE(t1->IsOn());
}

// Counts the calls it gets, to tell a template's component from its copy's.
class Counter : public ComponentOf<Counter> {
public:
    int calls = 0;
    void Hit() { ++calls; }
    void HitWith(bool) { ++calls; }
};

TEST_F(ToggleTest, CopiedWiringCallsTheCopiedTarget) {
    SceneObject* model = UiScene::Panel("Model", scene.canvas, {0, 0, 50, 50});
    auto* counter = model->AddComponent<Counter>();
    model->AddComponent<Toggle>()->onValueChanged.AddPersistentListener(counter, &Counter::HitWith);
    SceneObject* pressable = UiScene::Panel("Pressable", model, {0, 0, 10, 10});
    pressable->AddComponent<Button>()->onClick.AddPersistentListener(counter, &Counter::Hit);
    SceneObject* copy = Instantiate(model, scene.canvas);
    copy->GetComponent<Toggle>()->SetIsOn(true);
    copy->GetChild(0)->GetComponent<Button>()->Press();
    EXPECT_EQ(copy->GetComponent<Counter>()->calls, 2);
    EXPECT_EQ(counter->calls, 0);
}

TEST_F(ToggleTest, CheckMarkShowsWhileOn) {
    Heard heard;
    Toggle* toggle = MakeToggle(scene.canvas, "T", {0, 0, 50, 50}, heard);
    auto* mark = UiScene::Panel("Mark", toggle->GetObject(), {0, 0, 10, 10})->GetComponent<Image>();
    toggle->graphic = mark;
    toggle->SetIsOn(true);
    EXPECT_EQ(mark->GetDrawColor().a, 1.0f);
    toggle->SetIsOn(false);
    EXPECT_EQ(mark->GetDrawColor().a, 0.0f);
}

}  // namespace
