#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestScene.h"
#include "menu/ToggleExtended.h"
#include "menu/ToggleGroupExtended.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRaycaster.h"

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

std::string FrameText() { return std::to_string(Time::frameCount()); }

// Every report of a group, in order.
struct Reports {
    std::vector<Strings> lists;
    Strings firsts;

    void Listen(ToggleGroupExtended& group) {
        group.onSelectionChanged.AddPersistentListener([this](Strings& list) { lists.push_back(list); });
        group.onSelectionChangedFist.AddPersistentListener([this](const std::string& first) { firsts.push_back(first); });
    }
};

class ToggleGroupExtendedTest : public testing::Test {
protected:
    // A group whose toggles are the children named `names`.
    ToggleGroupExtended* MakeGroup(const Strings& names, std::vector<Toggle*>* made = nullptr, SceneObject* parent = nullptr) {
        SceneObject* object = CreateObject("Group", parent);
        auto* group = object->AddComponent<ToggleGroupExtended>();
        group->allowSwitchOff = true;
        for (const std::string& name : names) {
            Toggle* toggle = MenuScene::AddToggle(object, name);
            if (made) made->push_back(toggle);
        }
        return group;
    }

    static std::vector<Toggle*> Live(const ToggleGroupExtended& group) {
        std::vector<Toggle*> out;
        for (const auto& ref : group.toggles) out.push_back(ref.Get());
        return out;
    }

    MenuScene scene;
    Log::Capture log;
};

TEST_F(ToggleGroupExtendedTest, ManyRequestsInOneFrameGiveOneRefreshAtTheEndOfTheFrame) {
    std::vector<Toggle*> made;
    ToggleGroupExtended* group = MakeGroup({"A", "B"}, &made);
    scene.Step();
    log.Clear();

    std::string frame;
    Toggle* late = nullptr;
    scene.InFrame([&] {
        frame = FrameText();
        group->UpdateGroup();
        group->UpdateGroup();
        group->UpdateGroup();
        // Made after the requests, in the same frame: the refresh still finds it.
        late = MenuScene::AddToggle(group->GetObject(), "Late");
        EXPECT_EQ(group->requestFrame, Time::frameCount());
    });
    EXPECT_EQ(log.Count(Log::Level::Info, frame + " Update Toggle Group Request"), 1);
    EXPECT_EQ(log.Count(Log::Level::Info, frame + " Update Toggle Group Request was already queued for this frame"), 2);
    EXPECT_EQ(log.Count(Log::Level::Info, "Executing EndOfFrame UpdateGroupNow"), 1);
    EXPECT_EQ(log.Count(Log::Level::Info, frame + " Processing Update Toggle Group for this frame"), 1);
    EXPECT_EQ(group->requestFrame, -1);
    EXPECT_EQ(Live(*group), (std::vector<Toggle*>{made[0], made[1], late}));

    // The next frame takes a new request.
    log.Clear();
    scene.InFrame([&] { group->UpdateGroup(); });
    EXPECT_EQ(log.CountContaining(Log::Level::Info, " Processing Update Toggle Group for this frame"), 1);
}

TEST_F(ToggleGroupExtendedTest, GroupMadeBeforeTheFirstFrameRefreshesInIt) {
    // Made at frame 0, which requestFrame also holds from the start.
    std::vector<Toggle*> made;
    ToggleGroupExtended* group = MakeGroup({"A", "B", "C"}, &made);
    EXPECT_TRUE(log.Has(Log::Level::Info, "0 Update Toggle Group Request"));
    scene.Step();
    EXPECT_EQ(Live(*group), made);
    EXPECT_EQ(log.CountContaining(Log::Level::Info, " Processing Update Toggle Group for this frame"), 1);
}

TEST_F(ToggleGroupExtendedTest, RequestsOfAnInactiveOrSwitchedOffGroupDoNothing) {
    std::vector<Toggle*> made;
    ToggleGroupExtended* group = MakeGroup({"A", "B"}, &made);
    scene.Step();
    ASSERT_EQ(group->toggles.size(), 2u);

    group->autoGetToggles = false;
    MenuScene::AddToggle(group->GetObject(), "C");
    log.Clear();
    scene.InFrame([&] { group->UpdateGroup(); });
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(group->toggles.size(), 2u) << "the last content is kept";

    group->autoGetToggles = true;
    group->GetObject()->SetActive(false);
    scene.InFrame([&] { group->UpdateGroup(); });
    EXPECT_EQ(log.CountContaining(Log::Level::Info, " Update Toggle Group Request Ignored - reason: object is disabled"), 1);
    EXPECT_EQ(log.CountContaining(Log::Level::Info, "Processing Update Toggle Group"), 0);

    // Becoming active again refreshes.
    group->GetObject()->SetActive(true);
    scene.Step();
    EXPECT_EQ(group->toggles.size(), 3u);
}

TEST_F(ToggleGroupExtendedTest, DeactivatedBeforeTheEndOfTheFrameTheGroupAcceptsTheNextRequest) {
    ToggleGroupExtended* group = MakeGroup({"A"});
    scene.Step();
    group->toggles.clear();
    scene.InFrame([&] {
        group->UpdateGroup();
        group->GetObject()->SetActive(false);  // the waiting refresh ends with the activity
        group->GetObject()->SetActive(true);   // and this activation asks for a new one
    });
    EXPECT_EQ(group->toggles.size(), 1u);
}

TEST_F(ToggleGroupExtendedTest, NestedGroupKeepsItsOwnToggles) {
    ToggleGroupExtended* outer = MakeGroup({});
    Toggle* first = MenuScene::AddToggle(outer->GetObject(), "First");
    SceneObject* row = CreateObject("Row", outer->GetObject());
    Toggle* inRow = MenuScene::AddToggle(row, "InRow");  // a plain object between: still the outer group's
    ToggleGroupExtended* inner = MakeGroup({"Inner1", "Inner2"}, nullptr, outer->GetObject());
    Toggle* last = MenuScene::AddToggle(outer->GetObject(), "Last");
    Toggle* hidden = MenuScene::AddToggle(outer->GetObject(), "Hidden");
    hidden->GetObject()->SetActive(false);
    scene.Step();

    EXPECT_EQ(Live(*outer), (std::vector<Toggle*>{first, inRow, last}));
    ASSERT_EQ(inner->toggles.size(), 2u);
    EXPECT_EQ(inner->toggles[0]->GetObject()->name, "Inner1");
    EXPECT_EQ(inner->toggles[0]->GetGroup(), inner);
    EXPECT_EQ(first->GetGroup(), outer);
}

TEST_F(ToggleGroupExtendedTest, AutoActivationByIndexAndPriority) {
    struct Case {
        const char* what;
        int toggleCount;
        int idBefore;
        Strings priority;
        int idAfter;
    };
    const Case cases[] = {
        {"-1 means the last", 5, -1, {}, 4},
        {"too large becomes the last", 3, 7, {}, 2},
        {"in range is kept", 4, 1, {}, 1},
        {"first priority name that exists wins", 3, 2, {"T1", "T0"}, 1},
        {"names that do not exist are passed over", 3, 0, {"Nope", "T2"}, 2},
        {"no priority match falls back to the index", 3, 1, {"Nope"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Strings names;
        for (int i = 0; i < c.toggleCount; ++i) names.push_back("T" + std::to_string(i));
        std::vector<Toggle*> made;
        ToggleGroupExtended* group = MakeGroup(names, &made);
        group->autoActivateID = true;
        group->idToAutoActivate = c.idBefore;
        group->priorityToAutoActivate = c.priority;
        made[0]->SetIsOn(true);
        log.Clear();
        scene.Step();
        EXPECT_EQ(group->idToAutoActivate, c.idAfter);
        for (int i = 0; i < c.toggleCount; ++i) EXPECT_EQ(made[static_cast<std::size_t>(i)]->IsOn(), i == c.idAfter) << i;
        EXPECT_TRUE(log.Has(Log::Level::Info, "ToggleGroupExtended - " + FrameText() + " AUTOACTIVATEID " + std::to_string(c.idAfter)));
        EXPECT_TRUE(log.Has(Log::Level::Info,
                            "ToggleGroupExtended - " + FrameText() + " Activating toggle T" + std::to_string(c.idAfter) + " (Toggle)"));
        Destroy(group->GetObject());
        scene.Step();
    }
}

TEST_F(ToggleGroupExtendedTest, ResolvedLastIndexIsKeptForLaterRefreshes) {
    std::vector<Toggle*> made;
    ToggleGroupExtended* group = MakeGroup({"T0", "T1", "T2", "T3", "T4"}, &made);
    group->autoActivateID = true;
    group->idToAutoActivate = -1;
    scene.Step();
    EXPECT_TRUE(made[4]->IsOn());
    EXPECT_EQ(group->idToAutoActivate, 4);

    for (int i = 5; i < 8; ++i) made.push_back(MenuScene::AddToggle(group->GetObject(), "T" + std::to_string(i)));
    scene.InFrame([&] { group->UpdateGroup(); });
    EXPECT_EQ(group->toggles.size(), 8u);
    EXPECT_TRUE(made[4]->IsOn()) << "the fifth again, not the new last";
    EXPECT_FALSE(made[7]->IsOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ToggleGroupExtendedTest, RefreshBeforeTheTogglesArriveKeepsTheConfiguredIndex) {
    // A group is often refreshed once before its buttons are made; that refresh must not turn
    // the configured index into "the last".
    const struct {
        int configured;
        int switchedOn;  // of three toggles, at the next refresh
    } cases[] = {{0, 0}, {1, 1}, {-1, 2}, {7, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        ToggleGroupExtended* group = MakeGroup({});
        group->autoActivateID = true;
        group->idToAutoActivate = c.configured;
        log.Clear();
        scene.Step();
        EXPECT_TRUE(log.Has(Log::Level::Info, "ToggleGroupExtended - " + FrameText() + " AUTOACTIVATEID -1"));
        EXPECT_EQ(log.CountContaining(Log::Level::Info, "Activating toggle"), 0);
        EXPECT_EQ(group->idToAutoActivate, c.configured);

        std::vector<Toggle*> made;
        for (int i = 0; i < 3; ++i) made.push_back(MenuScene::AddToggle(group->GetObject(), "T" + std::to_string(i)));
        scene.InFrame([&] { group->UpdateGroup(); });
        ASSERT_EQ(Live(*group), made);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(made[static_cast<std::size_t>(i)]->IsOn(), i == c.switchedOn) << i;
        EXPECT_EQ(group->idToAutoActivate, c.switchedOn);
        Destroy(group->GetObject());
        scene.Step();
    }
}

TEST_F(ToggleGroupExtendedTest, AutoActivationWithoutTogglesSwitchesNothing) {
    ToggleGroupExtended* group = MakeGroup({});
    group->autoActivateID = true;
    group->idToAutoActivate = -1;
    scene.Step();
    EXPECT_EQ(group->idToAutoActivate, -1);
    EXPECT_TRUE(log.Has(Log::Level::Info, "ToggleGroupExtended - " + FrameText() + " AUTOACTIVATEID -1"));
    EXPECT_EQ(log.CountContaining(Log::Level::Info, "Activating toggle"), 0);
}

TEST_F(ToggleGroupExtendedTest, ReportTextsBySelectionField) {
    // Every level has its own names, so each rule can only pass by reading its own level:
    // Group > Page (a button too) > Vn (button) > Frame Vn > Toggle Vn.
    const struct {
        SelectionField field;
        Strings expected;
    } cases[] = {
        {SelectionField::ID, {"1", "3"}},
        {SelectionField::ToggleObjectName, {"Toggle V1", "Toggle V3"}},
        {SelectionField::ToggleObjectParentName, {"Frame V1", "Frame V3"}},
        // The nearest button above, not the toggle's parent and not the outer button.
        {SelectionField::DynamicButtonHandler, {"V1", "V3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.field));
        ToggleGroupExtended* group = MakeGroup({});
        group->allowedSimultaniousToggles = 0;
        group->selectionField = c.field;
        SceneObject* page = MenuScene::AddCatalogueButton(group->GetObject(), "Page", {{{"ref", "Page"}}})->GetObject();
        std::vector<Toggle*> made;
        for (const std::string value : {"V0", "V1", "V2", "V3"}) {
            SceneObject* entry = MenuScene::AddCatalogueButton(page, value, {{{"ref", value}}})->GetObject();
            made.push_back(MenuScene::AddToggle(CreateObject("Frame " + value, entry), "Toggle " + value));
        }
        scene.Step();
        ASSERT_EQ(Live(*group), made);
        Reports reports;
        reports.Listen(*group);

        made[3]->SetIsOn(true);
        made[1]->SetIsOn(true);
        EXPECT_TRUE(group->IsReportPending());
        scene.Settle();
        ASSERT_EQ(reports.lists.size(), 1u) << "two changes, one report";
        EXPECT_EQ(reports.lists[0], c.expected);
        EXPECT_EQ(reports.firsts, Strings{c.expected[0]});
        Destroy(group->GetObject());
        scene.Step();
    }
}

TEST_F(ToggleGroupExtendedTest, ReportSkipsMissingObjectsAndGivesEmptyTextWhenNoneIsOn) {
    ToggleGroupExtended* group = MakeGroup({});
    group->allowedSimultaniousToggles = 0;
    group->selectionField = SelectionField::DynamicButtonHandler;
    Toggle* withButton = MenuScene::AddCatalogueEntry(group->GetObject(), "V0");
    Toggle* withoutButton = MenuScene::AddToggle(group->GetObject(), "Loose");
    Toggle* doomed = MenuScene::AddCatalogueEntry(group->GetObject(), "V2");
    scene.Step();
    Reports reports;
    reports.Listen(*group);

    withoutButton->SetIsOn(true);
    doomed->SetIsOn(true);
    DestroyImmediate(doomed->GetObject()->GetParent());
    scene.Settle();
    ASSERT_EQ(reports.lists.size(), 1u);
    EXPECT_TRUE(reports.lists[0].empty()) << "no button above the loose toggle, the other one is gone";
    EXPECT_EQ(reports.firsts, Strings{""});
    EXPECT_EQ(group->toggles.size(), 2u);

    withButton->SetIsOn(true);
    withButton->SetIsOn(false);
    scene.Settle();
    ASSERT_EQ(reports.lists.size(), 2u);
    EXPECT_TRUE(reports.lists[1].empty());
}

TEST_F(ToggleGroupExtendedTest, SetAllTogglesNotifiesTwiceAndSkipsTogglesAlreadyInState) {
    std::vector<Toggle*> made;
    ToggleGroupExtended* group = MakeGroup({"A", "B", "C"}, &made);
    group->allowedSimultaniousToggles = 0;
    std::vector<Strings> heard(3);
    for (std::size_t i = 0; i < 3; ++i)
        made[i]->onValueChanged.AddPersistentListener([&heard, i](bool on) { heard[i].push_back(on ? "on" : "off"); });
    scene.Step();
    made[1]->SetIsOn(true);
    heard[1].clear();
    Reports reports;
    reports.Listen(*group);

    group->SetAllToggles(true);
    EXPECT_TRUE(log.Has(Log::Level::Info, FrameText() + " Toggle - Setting all toggles to True"));
    EXPECT_EQ(heard[0], (Strings{"on", "on"}));
    EXPECT_TRUE(heard[1].empty());
    EXPECT_EQ(heard[2], (Strings{"on", "on"}));
    for (Toggle* t : made) EXPECT_TRUE(t->IsOn());
    scene.Settle();
    ASSERT_EQ(reports.lists.size(), 1u);
    EXPECT_EQ(reports.lists[0], (Strings{"A", "B", "C"}));
}

TEST_F(ToggleGroupExtendedTest, AToggleDestroyedByItsOwnListenerEndsItsTurnOnly) {
    // The first toggle's listener destroys its object at once; the others are still set and
    // told twice. (Under the address checker, touching the destroyed toggle would fail here.)
    std::vector<Toggle*> made;
    ToggleGroupExtended* group = MakeGroup({"A", "B", "C"}, &made);
    group->allowedSimultaniousToggles = 0;
    scene.Step();
    std::vector<Strings> heard(3);
    made[0]->onValueChanged.AddPersistentListener([&made](bool) { Engine::DestroyImmediate(made[0]->GetObject()); });
    for (std::size_t i = 1; i < 3; ++i)
        made[i]->onValueChanged.AddPersistentListener([&heard, i](bool on) { heard[i].push_back(on ? "on" : "off"); });
    group->SetAllToggles(true);
    EXPECT_EQ(heard[1], (Strings{"on", "on"}));
    EXPECT_EQ(heard[2], (Strings{"on", "on"}));
    EXPECT_TRUE(made[1]->IsOn());
    EXPECT_TRUE(made[2]->IsOn());
}

TEST_F(ToggleGroupExtendedTest, SetAllTogglesOffInAGroupThatKeepsOneOn) {
    // Bound toggles of a group that may not be all off: the last one stays on and is not
    // announced as off.
    std::vector<Toggle*> made;
    ToggleGroupExtended* group = MakeGroup({"A", "B"}, &made);
    group->allowSwitchOff = false;
    scene.Step();
    made[0]->SetIsOn(true);
    Strings heard;
    made[0]->onValueChanged.AddPersistentListener([&heard](bool on) { heard.push_back(on ? "on" : "off"); });
    group->SetAllToggles(false);
    EXPECT_TRUE(made[0]->IsOn());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleGroupExtendedTest, BindingFollowsAllowedSimultaneousToggles) {
    for (int allowed : {1, 0, 2}) {
        SCOPED_TRACE(allowed);
        std::vector<Toggle*> made;
        ToggleGroupExtended* group = MakeGroup({"A", "B", "C"}, &made);
        group->allowedSimultaniousToggles = allowed;
        scene.Step();
        made[0]->SetIsOn(true);
        made[2]->SetIsOn(true);
        const int on = static_cast<int>(made[0]->IsOn()) + static_cast<int>(made[2]->IsOn());
        EXPECT_EQ(on, allowed == 1 ? 1 : 2);
        EXPECT_EQ(made[1]->GetGroup(), allowed == 1 ? group : nullptr);
        Destroy(group->GetObject());
        scene.Step();
    }
}

TEST_F(ToggleGroupExtendedTest, AdoptionReplacesRunTimeSubscribersAndKeepsTheWiring) {
    std::vector<Toggle*> made;
    ToggleGroupExtended* group = MakeGroup({"A"}, &made);
    int wiring = 0, runtimeListener = 0;
    made[0]->onValueChanged.AddPersistentListener([&wiring](bool) { ++wiring; });
    made[0]->onValueChanged.AddListener([&runtimeListener](bool) { ++runtimeListener; });
    scene.Step();
    scene.InFrame([&] { group->UpdateGroup(); });  // adopted twice: still one subscription
    made[0]->SetIsOn(true);
    EXPECT_EQ(wiring, 1);
    EXPECT_EQ(runtimeListener, 0);
    EXPECT_EQ(made[0]->onValueChanged.GetListenerCount(), 1);
    EXPECT_EQ(log.Count(Log::Level::Info, FrameText() + " ToggleEvent Group"), 1);
}

TEST_F(ToggleGroupExtendedTest, SetTogglesByButtonValue) {
    ToggleGroupExtended* group = MakeGroup({});
    group->allowedSimultaniousToggles = 0;
    std::vector<Toggle*> made;
    for (const char* value : {"V", "W", "V"}) made.push_back(MenuScene::AddCatalogueEntry(group->GetObject(), value));
    Toggle* loose = MenuScene::AddToggle(group->GetObject(), "Loose");
    scene.Step();

    group->SetToggle("V", true);
    EXPECT_TRUE(log.Has(Log::Level::Info, "SetToggle V=True"));
    EXPECT_TRUE(made[0]->IsOn());
    EXPECT_FALSE(made[1]->IsOn());
    EXPECT_TRUE(made[2]->IsOn());
    EXPECT_FALSE(loose->IsOn());
    EXPECT_EQ(log.Count(Log::Level::Info, FrameText() + " Toggle - Setting select toggles to True : Button (Toggle)"), 2);
    EXPECT_TRUE(group->IsRefreshPending());
    scene.Step();

    // An empty list switches nothing but still asks for a refresh.
    log.Clear();
    group->SetToggles({}, false);
    EXPECT_TRUE(group->IsRefreshPending());
    EXPECT_TRUE(made[0]->IsOn());
    scene.Step();

    // A button without rows ends the operation: the toggles after it are not considered.
    made[1]->GetObject()->GetParent()->GetComponent<FakeCatalogueButton>()->buttonParameters.clear();
    group->SetToggles({"V", "W"}, false);
    EXPECT_FALSE(made[0]->IsOn());
    EXPECT_TRUE(made[2]->IsOn());
}

TEST_F(ToggleGroupExtendedTest, SetTogglesReadsTheFirstRowUnderTheDisplayedColumn) {
    // Buttons of several rows and other displayed columns; "code" is the second column.
    const struct {
        const char* name;
        std::vector<MenuScene::Row> rows;
        const char* display;
        bool switchedOn;
    } cases[] = {
        {"FirstRowV", {{{"ref", "V"}}, {{"ref", "W"}}}, "ref", true},
        {"SecondRowV", {{{"ref", "W"}}, {{"ref", "V"}}}, "ref", false},
        {"CodeV", {{{"ref", "W"}, {"code", "V"}}}, "code", true},
        {"RefVCodeW", {{{"ref", "V"}, {"code", "W"}}}, "code", false},
        {"CodeVInSecondRow", {{{"ref", "A"}, {"code", "W"}}, {{"ref", "B"}, {"code", "V"}}}, "code", false},
        {"NoCodeColumn", {{{"ref", "V"}}}, "code", false},
    };
    ToggleGroupExtended* group = MakeGroup({});
    group->allowedSimultaniousToggles = 0;
    std::vector<Toggle*> made;
    for (const auto& c : cases) {
        FakeCatalogueButton* button = MenuScene::AddCatalogueButton(group->GetObject(), c.name, c.rows, c.display);
        made.push_back(MenuScene::AddToggle(button->GetObject(), std::string("Toggle ") + c.name));
    }
    scene.Step();
    ASSERT_EQ(Live(*group), made);

    group->SetToggles({"X", "V"}, true);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(made[i]->IsOn(), cases[i].switchedOn);
        EXPECT_EQ(log.Count(Log::Level::Info, FrameText() + " Toggle - Setting select toggles to True : Toggle " + cases[i].name + " (Toggle)"),
                  cases[i].switchedOn ? 1 : 0);
    }

    // And back off by the other displayed column's value.
    group->SetToggles({"V"}, false);
    for (Toggle* toggle : made) EXPECT_FALSE(toggle->IsOn());
}

TEST_F(ToggleGroupExtendedTest, TapOnAToggleReportsOnlyTheOneNowOnOnce) {
    // A real screen: a canvas, an event system, two toggles with pictures.
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRaycaster>();
    CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* groupObject = CreateObject("Group", canvas);
    groupObject->AddComponent<RectTransform>()->StretchToParent();
    auto* group = groupObject->AddComponent<ToggleGroupExtended>();
    std::vector<Toggle*> made;
    for (int i = 0; i < 2; ++i) {
        SceneObject* object = CreateObject("Choice" + std::to_string(i), groupObject);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {100.0f + 200.0f * i, 100};
        object->AddComponent<Image>();
        made.push_back(object->AddComponent<Toggle>());
    }
    scene.Step();
    made[0]->SetIsOn(true);
    scene.Settle();
    Reports reports;
    reports.Listen(*group);

    scene.input->Tap(1, {350, 150});
    scene.Step(2);
    scene.Settle();
    EXPECT_FALSE(made[0]->IsOn());
    EXPECT_TRUE(made[1]->IsOn());
    ASSERT_EQ(reports.lists.size(), 1u);
    EXPECT_EQ(reports.lists[0], Strings{"Choice1"});
    EXPECT_EQ(reports.firsts, Strings{"Choice1"});
}

}  // namespace
