// The event adapters of the screen wiring: boolean and number conversions (tables of inputs and
// what each raises), the minimum/maximum memory, the clamped step counter, text comparison and
// forwarding, the timed ones (several delayed events pending at once, the child count, the
// blinking highlight restarted without a second chain), sizes within the screen, sideways
// scrolling, and presses and keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/LifeAdapters.h"
#include "ui/NumberAdapters.h"
#include "ui/PointerAdapters.h"
#include "ui/StateAdapters.h"
#include "ui/TextAdapters.h"

namespace {

using namespace Configurator;
using Engine::SceneObject;

// Fixture for adapters that need frames or scripted input. A test body wires listeners, calls an
// adapter directly or plays input, then steps the runtime and compares what was recorded.
// Listeners capture locals of the test body by reference, while the runtime is a member and lives
// on after the body ends, so a listener that could still fire during shutdown has to be removed
// first.
class Adapters : public ::testing::Test {
protected:
    // The reset comes first so that the source and the input set up here do not start from an
    // earlier test's state. The source is in place before the input is installed in the runtime.
    void SetUp() override {
        Engine::StaticState::ResetAll();
        Engine::Input::State().Reset();
        Engine::Input::SetSource(input);
        Engine::Input::Install(runtime);
        input->Screen(800, 600, 96);
        // One frame passes before the test body, so the scripted 800 by 600 screen is already in
        // force; the expected sizes in the target size test depend on it.
        Step(1);
    }
    // Runs while the fixture's members still exist: the global input lets go of the scripted
    // source before the runtime and the source are destroyed.
    void TearDown() override {
        Engine::Input::SetSource(nullptr);
        Engine::StaticState::ResetAll();
    }
    // A frame lasts 0.1 s unless told otherwise, so Step(2) advances 0.2 s. The delays used in the
    // tests are chosen against this frame length.
    void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) runtime.Step(dt);
    }
    // Puts the adapter on a new active object, so it may be enabled before the caller has set a
    // field. Tests that check what happens on activation build an inactive object themselves
    // instead. The object's name matters too: the name adapter below is expected to send
    // "Adapter".
    template <class T>
    T* Make() {
        return Engine::CreateObject("Adapter")->AddComponent<T>();
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::ScriptedInput> input = std::make_shared<Engine::ScriptedInput>();
};

TEST_F(Adapters, BooleansAreSplitInvertedAndFiltered) {
    auto* split = Make<BoolEventDecomposer>();
    std::string seen;
    split->onTrue.AddListener([&] { seen += "T"; });
    split->onFalse.AddListener([&] { seen += "F"; });
    split->Process(true);
    // False given here must end in onFalse: the expected record is TF, not TT.
    split->InvertBool(false);
    EXPECT_EQ(seen, "TF");

    auto* inverter = Make<BoolEventInverter>();
    std::vector<bool> sent;
    inverter->onEvent.AddListener([&](bool value) { sent.push_back(value); });
    inverter->InvertBool(true);
    // Without an argument the opposite of the previous result is expected: true was sent as false,
    // so this sends true. Resend then repeats that true without flipping it again.
    inverter->InvertBool();
    inverter->Resend();
    EXPECT_EQ(sent, (std::vector<bool>{false, true, true}));

    auto* proxy = Make<ProxyEventOnBool>();
    // Only a value equal to the reference passes. With false as reference, true is swallowed and
    // false raises the event, which gives one call out of two.
    proxy->referenceValue = false;
    int raised = 0;
    proxy->onEvent.AddListener([&] { ++raised; });
    proxy->CheckEvent(true);
    proxy->CheckEvent(false);
    EXPECT_EQ(raised, 1);
}

TEST_F(Adapters, SizesFollowTheStateOnlyWhileEnabled) {
    SceneObject* object = Engine::CreateObject("Sized");
    // The object stays inactive while the sizes and the listener are set; activation then finds
    // them in place and its first size, 300, is recorded.
    object->SetActive(false);
    auto* sized = object->AddComponent<BoolDrivenSize>();
    sized->trueSize = 300;
    sized->falseSize = 80;
    sized->defaultState = true;
    std::vector<float> sizes;
    sized->onSizeChanged.AddListener([&](float size) { sizes.push_back(size); });
    object->SetActive(true);  // the default state's size
    sized->ChangeSize(false);
    sized->SetEnabled(false);
    // A direct call still reaches a disabled component, but it must send nothing; otherwise a
    // third entry, 300, would appear.
    sized->ChangeSize(true);
    EXPECT_EQ(sizes, (std::vector<float>{300, 80}));
}

TEST_F(Adapters, NumbersAreComparedAndReadFromTexts) {
    auto* limit = Make<IntToBoolEvent>();
    limit->limitValue = 3;
    std::vector<bool> results;
    limit->onNewValue.AddListener([&](bool value) { results.push_back(value); });
    // With limit 3 used as a maximum, 2 and 3 give true and 4 gives false; used as a minimum, 2
    // gives false and 3 and 4 give true. The limit itself is accepted both ways.
    for (const bool max : {true, false}) {
        limit->isMaxLimit = max;
        for (const int value : {2, 3, 4}) limit->Evaluate(value);
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, false, true, true}));

    auto* reader = Make<StringToIntEvent>();
    std::vector<int> read;
    reader->onNewValue.AddListener([&](std::int32_t value) { read.push_back(value); });
    // Surrounding blanks and a single sign are accepted. 2147483647 is the largest 32-bit value,
    // so the next number is refused rather than wrapped. The seven refused texts raise no event at
    // all, not a zero, which is why only four numbers are recorded.
    for (const char* text : {" 42 ", "-7", "+5", "2147483647", "2147483648", "4.5", "", "x1", "+-3", "--3", " "}) reader->Evaluate(text);
    EXPECT_EQ(read, (std::vector<int>{42, -7, 5, 2147483647}));

    auto* setter = Make<FloatSetter>();
    setter->id = "$width";
    std::string id;
    float value = 0;
    setter->onNewValue.AddListener([&](const std::string& i, float v) {
        id = i;
        value = v;
    });
    setter->SetValue(2.5f);
    EXPECT_EQ(id, "$width");
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(Adapters, MinimumAndMaximumShareTheMemoryOfTheLastValueSent) {
    auto* minMax = Make<MinMaxEvent>();
    std::vector<float> sent;
    minMax->onEvaluation.AddListener([&](float v) { sent.push_back(v); });
    // Trace: a=3 sends 3 and b=1 sends 1. With c=5 added the maximum is 5, which is sent. Removing
    // b leaves 3 and 5, so the minimum 3 goes out because the last value sent was 5. Both
    // calculations raise the same event and compare with the same last value, so a call of one
    // decides whether the other sends.
    minMax->EvaluateMin("a", 3);
    minMax->EvaluateMin("b", 1);
    minMax->EvaluateMin("c", 5);  // still 1: nothing sent
    minMax->EvaluateMax();
    minMax->EvaluateMin("b", 0);  // 0 removes b: the minimum is 3 again
    minMax->EvaluateMax("a", 5);  // 5, as sent just before? no: 3 was sent last
    EXPECT_EQ(sent, (std::vector<float>{3, 1, 5, 3, 5}));
}

TEST_F(Adapters, TheStepCounterClampsAndSendsOnChange) {
    SceneObject* object = Engine::CreateObject("Steps");
    // Range, base and step are set before the first activation, because that is when the count is
    // clamped and the starting value sent.
    object->SetActive(false);
    auto* steps = object->AddComponent<IncrementFloat>();
    steps->stepRange = {1.9f, 4.0f};  // counts 1 to 4
    steps->baseValue = 10;
    steps->stepValue = 0.5f;
    std::vector<float> values, inverted;
    steps->onNewFloat.AddListener([&](float v) { values.push_back(v); });
    steps->onNewFloatInverted.AddListener([&](float v) { inverted.push_back(v); });
    object->SetActive(true);  // count 0 becomes 1; the current value is sent as it is
    EXPECT_EQ(steps->stepCount, 1);
    Step(1);
    // 9 is clamped to the upper end, 4, so the next frame sends 10 + 4 × 0.5 = 12. The frame
    // before it sent 10 + 1 × 0.5 = 10.5 for the count of 1.
    steps->SetCount(9);
    Step(1);
    Step(1);  // unchanged: nothing
    EXPECT_EQ(values, (std::vector<float>{0, 10.5f, 12}));
    // Negative zero equals zero in a float comparison, so the first entry checks the amount but
    // not its sign.
    EXPECT_EQ(inverted, (std::vector<float>{-0.0f, -10.5f, -12}));
}

TEST_F(Adapters, TextsAreComparedForwardedCountedAndNamed) {
    using Test = Quorvel::Tools::StringTools::StringTest;
    auto* compare = Make<StringCompareEvent>();
    compare->compareReference = "RAL";
    std::vector<bool> results;
    compare->onCompare.AddListener([&](bool v) { results.push_back(v); });
    // The reference stays "RAL" throughout. A trailing blank does not spoil an exact match, and a
    // text made of one blank counts as empty.
    const std::vector<std::pair<Test, std::string>> cases = {
        {Test::StartsWith, "RAL7016"}, {Test::Contains, "couleur RAL"}, {Test::Exactly, "RAL "}, {Test::Empty, " "}, {Test::NotEmpty, ""}};
    for (const auto& [test, text] : cases) {
        compare->compareType = test;
        compare->Compare(text);
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, false}));

    auto* counter = Make<ListCounter>();
    int count = -1;
    // Starts without a value, so a missing event cannot be mistaken for one that sent false. The
    // -1 of the count above serves the same purpose.
    std::optional<bool> any;
    counter->contentCount.AddListener([&](std::int32_t c) { count = c; });
    counter->contentIsNotEmpty.AddListener([&](bool v) { any = v; });
    counter->GetElementCount({"a", "b"});
    // An empty list must send false. The count is still 2 afterwards, so this call is expected not
    // to touch the count event.
    counter->containsAnElement({});
    EXPECT_EQ(count, 2);
    EXPECT_EQ(any, false);

    auto* names = Make<GetSceneObjectName>();
    std::vector<std::string> got;
    names->onNameUpdate.AddListener([&](const std::string& n) { got.push_back(n); });
    // A null element still raises the event, with an empty name; the call after it sends the name
    // of the adapter's own object.
    names->SubmitElement(nullptr);
    names->GetComponentObject();
    EXPECT_EQ(got, (std::vector<std::string>{"", "Adapter"}));

    auto* back = Make<BackAndLoad>();
    std::string loaded;
    int backs = 0;
    back->onLoad.AddListener([&](const std::string& id) { loaded = id; });
    back->onBack.AddListener([&] { ++backs; });
    // Going back does not depend on an identifier: this first command has none and still counts as
    // one of the two backs. The identifier set next is kept after its command has run.
    back->ExecuteCommand();
    back->SetConfigId("cfg-1");
    back->ExecuteCommand();
    EXPECT_EQ(loaded, "cfg-1");
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(back->configurationToLoad, "cfg-1");
}

TEST_F(Adapters, DelaysChildCountsAndFirstActivations) {
    auto* delayed = Make<DelayedEvent>();
    delayed->delay = 0.3f;
    int timeouts = 0;
    delayed->onTimeout.AddListener([&] { ++timeouts; });
    delayed->Run();
    // A second run must not replace the first. After two frames (0.2 s) the 0.15 s one is due, and
    // after four (0.4 s) the 0.3 s one as well. Checking at 0.2 and 0.4 s keeps clear of rounding
    // around exactly 0.3.
    delayed->Run(0.15f);
    Step(2);
    EXPECT_EQ(timeouts, 1);
    Step(2);
    EXPECT_EQ(timeouts, 2);

    SceneObject* list = Engine::CreateObject("List");
    // A grandchild of the list: it is active but lies under "a", so it must not be counted. With
    // "b" switched off, the expected count is 1.
    SceneObject* hidden = Engine::CreateObject("hidden", Engine::CreateObject("a", list));
    (void)hidden;
    Engine::CreateObject("b", list)->SetActive(false);
    auto* children = list->AddComponent<ActiveChildCounter>();
    int shown = -1, empties = 0;
    children->onListNotEmpty.AddListener([&](std::int32_t c) { shown = c; });
    children->onListEmpty.AddListener([&] { ++empties; });
    children->UpdateCount(0.05f);
    Step(1);
    EXPECT_EQ(shown, 1);
    list->GetChild(0)->SetActive(false);
    // With "a" switched off no direct child is active, so the empty event is raised instead of a
    // count of 0. Even without a delay the test steps a frame before it looks.
    children->UpdateCount(0.0f);
    Step(1);
    EXPECT_EQ(empties, 1);

    SceneObject* panel = Engine::CreateObject("Panel");
    panel->SetActive(false);
    auto* life = panel->AddComponent<EngineCallbackEvents>();
    std::string order;
    life->onFirstEnable.AddListener([&] { order += "1"; });
    life->onActivate.AddListener([&] { order += "A"; });
    life->onDeactivate.AddListener([&] { order += "D"; });
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    life->wasAlreadyEnabled = false;  // re-armed
    panel->SetActive(false);
    panel->SetActive(true);
    // Trace: the first activation gives 1A, hiding gives D, and showing again gives A alone.
    // Clearing the flag raises nothing by itself; after the next D, the activation gives 1A once
    // more. The first-enable event comes before the ordinary one.
    EXPECT_EQ(order, "1ADAD1A");
    // The scene outlives this test's texts: its end deactivates the panel once more.
    life->onDeactivate.RemoveAllListeners();
}

TEST_F(Adapters, TheHighlightBlinksItsCountAndARestartMakesNoSecondChain) {
    SceneObject* bar = Engine::CreateObject("Search");
    auto* handler = bar->AddComponent<SearchbarHandler>();
    SceneObject* light = Engine::CreateObject("Light", bar);
    handler->image = light->AddComponent<Engine::Image>();
    handler->text = Engine::CreateObject("Text", bar)->AddComponent<Engine::Text>();
    handler->highlightBlinks = 2;
    Step(1);
    EXPECT_FALSE(light->activeSelf());
    handler->Highlight();  // empty text: nothing
    Step(10);
    EXPECT_EQ(handler->shownHighlightBlinks, 0);
    handler->text->text = "portail";
    handler->Highlight();
    // Counts changes from dark to lit by comparing with the previous frame, so a blink lasting
    // several frames counts once.
    int lit = 0;
    bool was = false;
    // 40 frames are 4 s, enough for the blinks before and after the restart. A first chain still
    // running beside the new one would disturb the count or leave the light on at the end.
    for (int i = 0; i < 40; ++i) {
        if (i == 8) handler->Highlight();  // during the blinking: the count starts again
        Step(1);
        if (light->activeSelf() && !was) ++lit;
        was = light->activeSelf();
    }
    // One blink before the restart, then two more.
    EXPECT_EQ(lit, 3);
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(Adapters, TargetSizesStayWithinTheScreenAndShowWithTheFactor) {
    auto* sizes = Make<Vector2Interpolator>();
    sizes->limitToScreenSize = true;
    sizes->minimalSize = {100, 50};
    std::vector<Engine::Vector2> sent;
    sizes->onNewSize.AddListener([&](const Engine::Vector2& v) { sent.push_back(v); });
    // The limit applies to the amount and keeps the sign: -2000 becomes -800 on a screen 800 wide,
    // while 300 is below the height of 600 and passes.
    sizes->SetTargetX(-2000);
    sizes->SetTargetY(300);
    EXPECT_EQ(sizes->targetSize, Engine::Vector2(-800, 300));
    sizes->SetTargetSize({5000, 700});
    EXPECT_EQ(sizes->targetSize, Engine::Vector2(800, 600));
    EXPECT_TRUE(sent.empty());  // a target shows at the next change of the factor
    sizes->interpolationFactor = 2.0f;  // clamped to 1
    Step(1);
    // Stops the test here if nothing was sent, since back() on an empty vector is undefined.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back(), Engine::Vector2(800, 600));
    sizes->interpolationFactor = 0.5f;
    Step(1);
    // Halfway between the minimal size and the target: 100 + 0.5 × (800 - 100) = 450 and 50 + 0.5
    // × (600 - 50) = 325.
    EXPECT_EQ(sent.back(), Engine::Vector2(450, 325));
}

TEST_F(Adapters, PressesKeysAndProxiesRaiseTheirEvents) {
    SceneObject* target = Engine::CreateObject("Target");
    auto* press = target->AddComponent<PressHandler>();
    // The type selects which event a press raises, so it has to agree with the kind of parameter
    // set next.
    press->parameterType = PressHandler::ParameterType::Int;
    press->SetParameter(std::int32_t{7});
    int got = 0;
    press->intEvent.AddListener([&](std::int32_t v) { got = v; });
    press->OnPointerPress({});
    EXPECT_EQ(got, 7);
    // Setting 9 while presses are disabled must raise nothing by itself, and the press after it is
    // ignored, so the listener keeps the 7 it got earlier.
    press->EnablePress(false);
    press->SetParameter(std::int32_t{9});
    press->OnPointerPress({});
    EXPECT_EQ(got, 7);

    auto* button = target->AddComponent<Engine::Button>();
    // The proxy is given no button; its click must reach the one on its own object.
    auto* proxy = target->AddComponent<ButtonProxy>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    proxy->AutoClick();
    EXPECT_EQ(clicks, 1);

    auto* key = Make<EventOnKey>();
    key->key = Engine::Key::Escape;
    int downs = 0;
    key->onKeyDown.AddListener([&] { ++downs; });
    input->KeyStroke(Engine::Key::Escape).NextFrame();
    // The stroke is scripted in advance and played as frames pass. Three frames leave room for
    // press and release, and the press must be reported once, not once per frame.
    Step(3);
    EXPECT_EQ(downs, 1);

    SceneObject* area = Engine::CreateObject("Area");
    auto* rect = area->AddComponent<Engine::RectTransform>();
    // Anchors and pivot at zero put the area's corner at the screen's origin, so it covers 0 to
    // 100 on both axes: a click at 50, 50 is inside and one at 500, 500 is outside.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->sizeDelta = {100, 100};
    auto* clicksAround = area->AddComponent<OnClickHandler>();
    clicksAround->rectTransform = rect;
    std::string where;
    clicksAround->onClickInside.AddListener([&] { where += "in "; });
    clicksAround->onClickOutside.AddListener([&] { where += "out "; });
    input->Click({50, 50}).NextFrame().Click({500, 500}).NextFrame();
    Step(6);
    EXPECT_EQ(where, "in out ");
}

}  // namespace

namespace {

using namespace Configurator;

TEST(StateAdapters, TextsGiveTheStateByLengthAndBeginning) {
    struct Case {
        bool count, content;
        std::string condition, text;
        bool expected;
    };
    // Blanks around the text are not counted: " abcde " has five characters against the four of
    // "abcd". With both checks on, "RAL7016" passes the length but fails on its beginning, so one
    // failed check is enough for false. With both off, a text that is not empty gives true.
    const std::vector<Case> cases = {
        {true, false, "", "   ", true},       // empty text, empty condition, counting: true
        {false, false, "", "", false},        // empty text without counting: false
        {true, false, "abcd", "abc", false},  // too short
        {true, false, "abcd", " abcde ", true},
        {true, true, "RAL", "RAL7016", false},  // long enough but begins with the condition
        {false, true, "RAL", "NCS", true},
        {false, false, "x", "anything", true},
    };
    Engine::Runtime runtime;
    auto* state = Engine::CreateObject("State")->AddComponent<TextdrivenState>();
    std::vector<bool> sent;
    state->onStateChanged.AddListener([&](bool v) { sent.push_back(v); });
    for (const Case& c : cases) {
        state->useCharacterCount = c.count;
        state->useContent = c.content;
        state->textConditionForFalse = c.condition;
        EXPECT_EQ(state->StateOf(c.text), c.expected) << c.condition << " / " << c.text;
        state->UpdateState(c.text);
    }
    // One event per update, even where the state repeats, as in the second and third cases.
    // StateOf only answers; an event from it would double the number.
    EXPECT_EQ(sent.size(), cases.size());
}

TEST(StateAdapters, LinkedPanelsFollowAndTheFieldProxyEndsAnEdit) {
    Engine::Runtime runtime;
    Engine::SceneObject* panel = Engine::CreateObject("Panel");
    Engine::SceneObject* other = Engine::CreateObject("Other");
    auto* link = panel->AddComponent<LinkUI>();
    link->linkedUI = other;
    panel->SetActive(false);
    EXPECT_FALSE(other->activeSelf());
    panel->SetActive(true);
    EXPECT_TRUE(other->activeSelf());
    // The link is cut while both panels are shown, so hiding the first must leave the other as it
    // is.
    link->Unlink();
    panel->SetActive(false);
    EXPECT_TRUE(other->activeSelf());

    auto* field = Engine::CreateObject("Field")->AddComponent<Engine::InputField>();
    auto* proxy = field->GetObject()->AddComponent<InputFieldEventsProxy>();
    proxy->inputfield = field;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    // The proxy raises the field's own end-of-edit event with the text it is given. Resetting
    // raises it again with an empty text, besides clearing the field.
    proxy->LaunchContentChangedEvent("Durand");
    proxy->ResetContent();
    EXPECT_EQ(ended, (std::vector<std::string>{"Durand", ""}));
    EXPECT_EQ(field->GetText(), "");
}

TEST(StateAdapters, ThePlatformIsToldAndMatchedAgainstTheList) {
    Engine::Runtime runtime;
    Engine::SceneObject* object = Engine::CreateObject("Platform");
    // Inactive until the listeners of both adapters are attached, so that nothing reported on
    // activation or in the first frame is missed.
    object->SetActive(false);
    auto* platform = object->AddComponent<PlatformEvent>();
    platform->platforms = {"Android", "IOS"};
    platform->invertBool = true;
    std::string name;
    std::optional<bool> specified;
    platform->onPlatformEvent.AddListener([&](const std::string& n) { name = n; });
    platform->isSpecifiedPlatformEvent.AddListener([&](bool v) { specified = v; });
    auto* target = object->AddComponent<BuildTargetHandler>();
    int standalone = 0;
    target->onStandalone.AddListener([&] { ++standalone; });
    object->SetActive(true);
    runtime.Step(0.1f);
    EXPECT_EQ(name, "Standalone");  // the desktop test build
    EXPECT_EQ(specified, true);     // not in the list, inverted
    EXPECT_EQ(standalone, 1);
}

}  // namespace
