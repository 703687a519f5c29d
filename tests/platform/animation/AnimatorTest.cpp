#include <gtest/gtest.h>

#include <filesystem>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/IAnimatedProperties.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"
#include "platform/resources/StorageRoots.h"
#include "support/TestSupport.h"

namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::SceneObject;
using Engine::Log::Level;

// A gate's opening as the scene sees it: the progress and, for target tests, a second value.
class Opening : public Engine::ComponentOf<Opening>, public Engine::IAnimatedProperties {
public:
    float animationProgress = 0.0f;
    float lean = 0.0f;
    int writes = 0;

    bool SetAnimatedFloat(std::string_view name, float value) override {
        ++writes;
        if (name == "animationProgress") animationProgress = value;
        else if (name == "lean") lean = value;
        else return false;
        return true;
    }
    std::optional<float> GetAnimatedFloat(std::string_view name) const override {
        if (name == "animationProgress") return animationProgress;
        if (name == "lean") return lean;
        return std::nullopt;
    }
};

// Closed and open; "toggle" opens and closes; "ferme" set to true also closes, once fully open.
constexpr const char* gateController = R"({
  "name": "Portail",
  "parameters": [
    { "name": "toggle", "type": "trigger" },
    { "name": "ferme", "type": "bool", "default": false },
    { "name": "vitesse", "type": "float", "default": 1.5 }
  ],
  "defaultState": "Ferme",
  "states": [
    { "name": "Ouvert", "property": "animationProgress", "from": 0, "to": 1, "duration": 2,
      "transitions": [ { "to": "Ferme", "trigger": "toggle" },
                       { "to": "Ferme", "bool": "ferme", "value": true, "exitTime": 1 } ] },
    { "name": "Ferme", "property": "animationProgress", "to": 0, "duration": 1,
      "transitions": [ { "to": "Ouvert", "trigger": "toggle" } ] }
  ]
})";

std::shared_ptr<const AnimatorController> Gate() {
    return std::make_shared<const AnimatorController>(AnimatorController::FromJson(gateController, "gate"));
}

class AnimatorTest : public testing::Test {
protected:
    void SetUp() override {
        gate = Engine::CreateObject("Portail");
        opening = gate->AddComponent<Opening>();
        animator = gate->AddComponent<Animator>();
        animator->SetController(Gate());
        runtime.Step(0.0f);
    }
    // Frames of `dt` seconds until `seconds` have passed.
    void Run(float seconds, float dt = 0.25f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) runtime.Step(dt);
    }

    Engine::Runtime runtime;
    SceneObject* gate = nullptr;
    Opening* opening = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ControllerIsRead) {
    const AnimatorController controller = AnimatorController::FromJson(gateController);
    EXPECT_EQ(controller.GetError(), "");
    EXPECT_EQ(controller.GetName(), "Portail");
    ASSERT_EQ(controller.GetStates().size(), 2u);
    EXPECT_EQ(controller.GetDefaultState(), controller.FindState("Ferme"));
    const Engine::AnimatorState& open = controller.GetStates()[static_cast<size_t>(controller.FindState("Ouvert"))];
    EXPECT_EQ(open.from, 0.0f);
    EXPECT_FLOAT_EQ(open.duration, 2.0f);
    ASSERT_EQ(open.transitions.size(), 2u);
    EXPECT_EQ(open.transitions[1].condition, Engine::AnimatorConditionKind::Bool);
    EXPECT_EQ(open.transitions[1].exitTime, 1.0f);
    EXPECT_FALSE(controller.GetStates()[static_cast<size_t>(controller.FindState("Ferme"))].from.has_value());
    EXPECT_EQ(controller.FindParameter("nothing"), -1);
}

TEST_F(AnimatorTest, TriggerOpensOverTheDuration) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Ferme");
    Run(1.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ferme");
    EXPECT_FLOAT_EQ(opening->animationProgress, 0.0f);

    animator->SetTrigger("toggle");
    // The frame that takes the transition already counts its time in the new state.
    const float expected[] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 1.0f, 1.0f};
    for (float progress : expected) {
        runtime.Step(0.25f);
        EXPECT_EQ(animator->GetCurrentStateName(), "Ouvert");
        EXPECT_FLOAT_EQ(opening->animationProgress, progress);
    }
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 1.25f);
    // The trigger was used once: the animator stays open.
    EXPECT_FALSE(animator->IsTriggerSet("toggle"));
}

TEST_F(AnimatorTest, BoolTransitionBackWaitsForTheExitTime) {
    animator->SetTrigger("toggle");
    Run(1.0f);
    ASSERT_FLOAT_EQ(opening->animationProgress, 0.5f);
    animator->SetBool("ferme", true);
    EXPECT_TRUE(animator->GetBool("ferme"));
    Run(0.75f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ouvert");  // not fully open yet

    runtime.Step(0.25f);  // normalised time reaches 1
    EXPECT_EQ(animator->GetCurrentStateName(), "Ouvert");
    runtime.Step(0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ferme");
    // "Ferme" starts from the value found on entering: 1 down to 0 in one second.
    EXPECT_FLOAT_EQ(opening->animationProgress, 0.75f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(opening->animationProgress, 0.0f);
    // The bool stays set; with no bool transition out of "Ferme" nothing else happens.
    Run(1.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ferme");
}

TEST_F(AnimatorTest, ToggleHalfwayClosesFromWhereTheGateIs) {
    animator->SetTrigger("toggle");
    Run(1.0f);
    animator->SetTrigger("toggle");
    runtime.Step(0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ferme");
    EXPECT_FLOAT_EQ(opening->animationProgress, 0.5f * 0.75f);
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
    animator->SetTrigger("toggle");
    EXPECT_TRUE(animator->IsTriggerSet("toggle"));
    animator->ResetTrigger("toggle");
    Run(1.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ferme");
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    Engine::Log::Capture capture;
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    const Case cases[] = {
        {[&] { animator->SetTrigger("open"); }, "Animator on Portail: SetTrigger \"open\": no such parameter"},
        {[&] { animator->SetTrigger("ferme"); }, "Animator on Portail: SetTrigger \"ferme\": the parameter is a bool"},
        {[&] { animator->SetBool("toggle", true); }, "Animator on Portail: SetBool \"toggle\": the parameter is a trigger"},
        {[&] { animator->SetFloat("ferme", 2.0f); }, "Animator on Portail: SetFloat \"ferme\": the parameter is a bool"},
        {[&] { EXPECT_FALSE(animator->GetBool("vitesse")); }, "Animator on Portail: GetBool \"vitesse\": the parameter is a float"},
        {[&] { EXPECT_EQ(animator->GetFloat("x"), 0.0f); }, "Animator on Portail: GetFloat \"x\": no such parameter"},
        {[&] { EXPECT_FALSE(animator->Play("Entrouvert")); }, "Animator on Portail: Play \"Entrouvert\": no such state"},
    };
    for (const Case& c : cases) {
        capture.Clear();
        c.call();
        EXPECT_TRUE(capture.Has(Level::Warning, c.line)) << c.line;
    }
    Run(1.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ferme");
    EXPECT_FALSE(animator->GetBool("ferme"));
    EXPECT_FLOAT_EQ(animator->GetFloat("vitesse"), 1.5f);
    animator->SetFloat("vitesse", 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("vitesse"), 3.0f);
}

TEST_F(AnimatorTest, DisablingKeepsStateAndValue) {
    animator->SetTrigger("toggle");
    Run(1.0f);
    ASSERT_FLOAT_EQ(opening->animationProgress, 0.5f);

    struct Case {
        const char* how;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"component", [&](bool on) { animator->SetEnabled(on); }},
        {"object", [&](bool on) { gate->SetActive(on); }},
    };
    float progress = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.set(false);
        opening->writes = 0;
        Run(3.0f);
        EXPECT_EQ(opening->writes, 0);
        EXPECT_FLOAT_EQ(opening->animationProgress, progress);
        EXPECT_EQ(animator->GetCurrentStateName(), "Ouvert");
        c.set(true);
        runtime.Step(0.25f);
        progress += 0.125f;
        EXPECT_FLOAT_EQ(opening->animationProgress, progress);
    }
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    ASSERT_TRUE(animator->Play("Ouvert", 0.5f));
    EXPECT_EQ(animator->GetCurrentStateName(), "Ouvert");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.5f);
    runtime.Step(0.5f);
    EXPECT_FLOAT_EQ(opening->animationProgress, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetCurrentValue(), 0.75f);

    animator->speed = 2.0f;
    runtime.Step(0.25f);
    EXPECT_FLOAT_EQ(opening->animationProgress, 1.0f);

    animator->Rebind();
    EXPECT_EQ(animator->GetCurrentStateName(), "Ferme");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, CopiesStartOverAndDriveTheirOwnObject) {
    animator->SetTrigger("toggle");
    Run(1.0f);
    SceneObject* copy = Engine::Instantiate(gate);
    auto* copyAnimator = copy->GetComponent<Animator>();
    auto* copyOpening = copy->GetComponent<Opening>();
    EXPECT_EQ(copyAnimator->GetController(), animator->GetController());
    EXPECT_EQ(copyAnimator->GetCurrentStateName(), "Ferme");

    copyAnimator->SetTrigger("toggle");
    runtime.Step(0.5f);
    EXPECT_FLOAT_EQ(copyOpening->animationProgress, 0.25f);
    EXPECT_FLOAT_EQ(opening->animationProgress, 0.75f);
}

class AnimatorTargetTest : public testing::Test {
protected:
    std::shared_ptr<const AnimatorController> Controller(const std::string& state) {
        auto controller = std::make_shared<const AnimatorController>(
            AnimatorController::FromJson("{\"states\": [" + state + "]}", "target test"));
        EXPECT_EQ(controller->GetError(), "");
        return controller;
    }
    Engine::Runtime runtime;
};

TEST_F(AnimatorTargetTest, PropertiesAreFoundOnTheObjectItsChildrenOrATargetPath) {
    SceneObject* root = Engine::CreateObject("Portail");
    SceneObject* frame = Engine::CreateObject("Frame", root);
    SceneObject* leaf = Engine::CreateObject("Leaf", frame);
    Opening* onRoot = root->AddComponent<Opening>();
    Opening* onLeaf = leaf->AddComponent<Opening>();
    SceneObject* animated = frame;
    auto* animator = animated->AddComponent<Animator>();

    struct Case {
        const char* state;
        Opening* expected;
    };
    const Case cases[] = {
        {R"({"name": "s", "property": "lean", "from": 0, "to": 4, "duration": 1})", onLeaf},              // a descendant
        {R"({"name": "s", "property": "lean", "from": 0, "to": 4, "duration": 1, "target": "Leaf"})", onLeaf},
        {R"({"name": "s", "property": "lean", "from": 0, "to": 4, "duration": 1, "target": ".."})", onRoot},
        {R"({"name": "s", "property": "lean", "from": 0, "to": 4, "duration": 1, "target": "../Frame/Leaf"})", onLeaf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        onRoot->lean = onLeaf->lean = 0.0f;
        animator->SetController(Controller(c.state));
        runtime.Step(0.5f);
        EXPECT_FLOAT_EQ(c.expected->lean, 2.0f);
        EXPECT_FLOAT_EQ((c.expected == onRoot ? onLeaf : onRoot)->lean, 0.0f);
    }
}

TEST_F(AnimatorTargetTest, MissingTakerWarnsOnceAndIsFoundWhenItArrives) {
    SceneObject* root = Engine::CreateObject("Portail");
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(Controller(R"({"name": "s", "property": "animationProgress", "to": 1, "duration": 1})"));
    Engine::Log::Capture capture;
    for (int i = 0; i < 3; ++i) runtime.Step(0.25f);
    EXPECT_EQ(capture.Count(Level::Warning, "Animator on Portail, state \"s\": no component takes \"animationProgress\""), 1);

    // A state without "from" read nothing at its start, so it runs from its end value.
    Opening* opening = Engine::CreateObject("Leaf", root)->AddComponent<Opening>();
    runtime.Step(0.25f);
    EXPECT_FLOAT_EQ(opening->animationProgress, 1.0f);
}

TEST(AnimatorControllerErrors, BrokenDescriptionsGiveAnEmptyControllerAndALogLine) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"states": )" + TestSupport::NestedJson(100000) + "}", "JSON nested deeper than 64 levels"},
        {"{ \"states\": [ ", "not valid JSON (at byte 15)"},
        {"", "not valid JSON (at byte 1)"},
        {"[1, 2]", "the description is not a JSON object"},
        {"{}", "\"states\" is missing or empty"},
        {R"({"states": []})", "\"states\" is missing or empty"},
        {R"({"states": [{"name": "a"}], "layers": 1})", "controller: unknown key \"layers\""},
        {R"({"states": [{"name": "a", "property": "p", "to": 1, "duraton": 2}]})", "state \"a\": unknown key \"duraton\""},
        {R"({"states": [{"name": "a", "property": "p"}]})", "state \"a\": \"to\" is missing"},
        {R"({"states": [{"name": "a", "property": "p", "to": "one"}]})", "state \"a\": \"to\" is not a number"},
        {R"({"states": [{"name": "a", "property": "p", "to": 1, "duration": -1}]})", "state \"a\": the duration is negative"},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "two states are named \"a\""},
        {R"({"states": [{"name": ""}]})", "state 1: the name is empty"},
        {R"({"states": [{"property": "p"}]})", "state 1: \"name\" is missing"},
        {R"({"states": [{"name": "a"}], "defaultState": "b"})", "the default state \"b\" does not exist"},
        {R"({"states": [{"name": "a", "transitions": [{"to": "b", "exitTime": 1}]}]})", "state \"a\", transition 1: no state \"b\""},
        {R"({"states": [{"name": "a", "transitions": [{"to": "a"}]}]})",
         "state \"a\", transition 1: neither a condition nor an exit time"},
        {R"({"states": [{"name": "a", "transitions": [{"to": "a", "trigger": "go"}]}]})",
         "state \"a\", transition 1: no trigger parameter \"go\""},
        {R"({"parameters": [{"name": "go", "type": "bool"}], "states": [{"name": "a", "transitions": [{"to": "a", "trigger": "go"}]}]})",
         "state \"a\", transition 1: no trigger parameter \"go\""},
        {R"({"parameters": [{"name": "go", "type": "trigger"}], "states": [{"name": "a", "transitions": [{"to": "a", "bool": "go"}]}]})",
         "state \"a\", transition 1: no bool parameter \"go\""},
        {R"({"parameters": [{"name": "go", "type": "trigger"}], "states": [{"name": "a", "transitions": [{"to": "a", "trigger": "go", "value": false}]}]})",
         "state \"a\", transition 1: \"value\" without \"bool\""},
        {R"({"parameters": [{"name": "go", "type": "trigger"}], "states": [{"name": "a", "transitions": [{"to": "a", "trigger": "go", "exitTime": -0.5}]}]})",
         "state \"a\", transition 1: the exit time is negative"},
        {R"({"parameters": [{"name": "go", "type": "int"}], "states": [{"name": "a"}]})",
         "parameter \"go\": unknown type \"int\" (trigger, bool or float)"},
        {R"({"parameters": [{"name": "go", "type": "trigger", "default": true}], "states": [{"name": "a"}]})",
         "parameter \"go\": a trigger has no default"},
        {R"({"parameters": [{"name": "go", "type": "bool", "default": 1}], "states": [{"name": "a"}]})",
         "parameter \"go\": \"default\" is not true or false"},
        {R"({"parameters": [{"name": "go", "type": "float"}, {"name": "go", "type": "bool"}], "states": [{"name": "a"}]})",
         "two parameters are named \"go\""},
        {R"({"states": [{"name": "a", "property": "p", "to": 1e300}]})", "state \"a\": \"to\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        Engine::Log::Capture capture;
        const AnimatorController controller = AnimatorController::FromJson(c.text, "anim/Broken");
        EXPECT_EQ(controller.GetError(), c.error);
        EXPECT_TRUE(controller.IsEmpty());
        EXPECT_TRUE(controller.GetParameters().empty());
        EXPECT_EQ(controller.GetDefaultState(), -1);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Has(Level::Error, std::string("Animator controller \"anim/Broken\": ") + c.error));
    }
}

TEST(AnimatorControllerErrors, AnAnimatorWithABrokenControllerStaysIdle) {
    Engine::Runtime runtime;
    Engine::Log::Capture capture;
    SceneObject* gate = Engine::CreateObject("Portail");
    Opening* opening = gate->AddComponent<Opening>();
    opening->animationProgress = 0.3f;
    auto* animator = gate->AddComponent<Animator>();
    animator->SetController(std::make_shared<const AnimatorController>(AnimatorController::FromJson("{ oops")));
    EXPECT_TRUE(capture.Has(Level::Error, "Animator controller \"(text)\": not valid JSON (at byte 3)"));
    animator->SetTrigger("toggle");
    for (int i = 0; i < 4; ++i) runtime.Step(0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    EXPECT_EQ(animator->GetNormalizedTime(), 0.0f);
    EXPECT_FALSE(animator->Play("Ouvert"));
    EXPECT_EQ(opening->writes, 0);
    EXPECT_FLOAT_EQ(opening->animationProgress, 0.3f);

    // Without any controller as well.
    animator->SetController(nullptr);
    animator->SetBool("ferme", true);
    runtime.Step(0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(), "");
}

class AnimatorControllerResourceTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp / "assets" / "Resources");
        Engine::StorageRoots::SetShippedAssetsRoot((temp / "assets").string());
    }
    void Put(const std::string& relative, const std::string& content) {
        const std::filesystem::path path = temp / "assets" / "Resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        TestSupport::WriteTextFile(path, content);
    }
    TestSupport::TempDir temp;
};

TEST_F(AnimatorControllerResourceTest, LoadedByPathWithOrWithoutItsExtension) {
    Put("anim/Portail.controller", gateController);
    Put("anim/Other.json", R"({"states": [{"name": "only"}]})");

    const auto controller = AnimatorController::Load("anim/Portail.controller");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->GetError(), "");
    EXPECT_EQ(controller->GetStates()[static_cast<size_t>(controller->GetDefaultState())].name, "Ferme");
    EXPECT_EQ(AnimatorController::Load("anim/Portail.controller"), controller);  // cached
    EXPECT_EQ(AnimatorController::Load("anim/Portail")->FindState("Ouvert"), 0);
    EXPECT_EQ(AnimatorController::Load("anim/Other")->GetStates().size(), 1u);
    // The extension is known to the text resources too.
    ASSERT_TRUE(Engine::Resources::LoadText("anim/Portail"));
}

TEST_F(AnimatorControllerResourceTest, MissingOrBrokenResourcesGiveAnEmptyController) {
    Put("anim/Broken.controller", R"({"states": [{"name": "a", "transitions": [{"to": "z", "exitTime": 1}]}]})");
    Engine::Log::Capture capture;
    const auto missing = AnimatorController::Load("anim/Nothing.controller");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsEmpty());
    EXPECT_TRUE(capture.Has(Level::Error, "Animator controller \"anim/Nothing.controller\" not found"));

    const auto broken = AnimatorController::Load("anim/Broken.controller");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->IsEmpty());
    EXPECT_TRUE(capture.Has(Level::Error, "Animator controller \"anim/Broken.controller\": state \"a\", transition 1: no state \"z\""));
    EXPECT_EQ(capture.Lines().size(), 2u);
}

}  // namespace
