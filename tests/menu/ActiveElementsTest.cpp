#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MenuTestScene.h"
#include "menu/ActiveElements.h"
#include "platform/core/Log.h"

using namespace Engine;
using Quorvel::DynamicParameters::StringList;
using Quorvel::DynamicParameters::StringListParameters;

namespace {

StringListParameters Bag(const std::vector<std::pair<std::string, std::vector<std::string>>>& entries) {
    StringListParameters bag;
    for (const auto& [id, values] : entries) {
        bag.idList.push_back(id);
        bag.valuesList.emplace_back(StringList::MakeList(values));
    }
    return bag;
}

std::vector<std::string> Values(const StringListParameters& bag, const std::string& id) {
    const auto list = bag.GetByID(id);
    return list ? *list : std::vector<std::string>();
}

class ActiveElementsTest : public testing::Test {
protected:
    MenuScene scene;
    ActiveElements* active = CreateObject("Active")->AddComponent<ActiveElements>();
    std::vector<std::string> updates;
    Log::Capture log;

    void SetUp() override {
        active->onUpdate.AddPersistentListener([this](const std::string& value, bool on) {
            EXPECT_TRUE(on);
            updates.push_back(value);
        });
    }
};

TEST_F(ActiveElementsTest, ZonedSelectionReplacesItsBaseAmongTheNewItems) {
    active->SetContent(Bag({{"coloris", {"B"}}}));
    updates.clear();
    active->SetContent(Bag({{"coloris", {"C"}}, {"coloris@Z1", {"A"}}}));
    EXPECT_EQ(updates, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(active->newItems.idList, (std::vector<std::string>{"coloris@Z1"}));
    EXPECT_EQ(Values(active->newItems, "coloris@Z1"), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(log.Has(Log::Level::Info, "UPDATING CONTENT - 2"));
    EXPECT_TRUE(log.Has(Log::Level::Info, "UPDATING CONFIG - NEW: coloris >> C"));
    EXPECT_TRUE(log.Has(Log::Level::Info, "ID contains area indicator Z1 for coloris"));
}

TEST_F(ActiveElementsTest, OnlyValuesNotActiveBeforeAreReported) {
    active->SetContent(Bag({{"coloris", {"RAL7016"}}, {"formes", {"Droit", "Cintre"}}}));
    updates.clear();
    active->SetContent(Bag({{"coloris", {"RAL7016"}}, {"formes", {"Cintre", "Chapeau"}}, {"remplissage", {"Plein", "Plein"}}}));
    EXPECT_EQ(updates, (std::vector<std::string>{"Chapeau", "Plein", "Plein"}));
    EXPECT_TRUE(log.Has(Log::Level::Info, "UPDATING CONFIG - OLD: coloris >> RAL7016"));
    EXPECT_EQ(active->newItems.idList, (std::vector<std::string>{"formes", "remplissage"}));
    EXPECT_EQ(Values(active->newItems, "remplissage"), (std::vector<std::string>{"Plein"})) << "repeats dropped";
}

TEST_F(ActiveElementsTest, IsActiveReadsTheChosenIdOfACopy) {
    StringListParameters content = Bag({{"coloris", {"RAL7016", "RAL9005"}}, {"formes", {"Droit"}}});
    active->SetContent(content);
    active->SetActiveContentID("coloris");
    EXPECT_TRUE(log.Has(Log::Level::Info, "LOGGING ACTIVE CONTENT ID: coloris"));
    EXPECT_TRUE(active->IsActive("RAL9005"));
    EXPECT_FALSE(active->IsActive("Droit"));
    active->SetActiveContentID("absent");
    EXPECT_FALSE(active->IsActive("RAL9005"));

    // The sender's bag changing later does not change the current selections.
    active->SetActiveContentID("coloris");
    content.valuesList[0].list->clear();
    EXPECT_TRUE(active->IsActive("RAL7016"));
}

TEST_F(ActiveElementsTest, WhatIsReportedIsWhatBecomesActiveWhenAListenerChangesTheBag) {
    // The sender's live bag, changed by a listener while the new values are reported: one value
    // taken out, one put in, one id added.
    StringListParameters bag = Bag({{"coloris", {"A", "B"}}});
    active->SetActiveContentID("coloris");
    active->onUpdate.AddListener([&bag](const std::string& value, bool) {
        if (value != "A") return;
        bag.UnRegister("coloris", "B");
        bag.Register("coloris", "C", false);
        bag.Register("formes", "D", false);
    });
    active->SetContent(bag);
    ASSERT_EQ(Values(bag, "coloris"), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(updates, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(active->activeContent.idList, (std::vector<std::string>{"coloris"}));
    EXPECT_EQ(Values(active->activeContent, "coloris"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Values(active->newItems, "coloris"), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(active->IsActive("B")) << "reported new, so active";
    EXPECT_FALSE(active->IsActive("C")) << "not reported, so not active yet";

    // The next update, from the changed bag, reports exactly what was not reported before.
    updates.clear();
    active->SetContent(bag);
    EXPECT_EQ(updates, (std::vector<std::string>{"C", "D"}));
    EXPECT_TRUE(active->IsActive("C"));
    EXPECT_FALSE(active->IsActive("B"));
}

TEST_F(ActiveElementsTest, ContentSetFromInsideTheReportIsTheOneThatStays) {
    // A listener that answers the first new value by setting other content: that newer content
    // becomes active and its new items stand, the older call stops reporting.
    const StringListParameters older = Bag({{"coloris", {"A", "B"}}});
    const StringListParameters newer = Bag({{"coloris", {"X"}}});
    active->SetActiveContentID("coloris");
    bool answered = false;
    active->onUpdate.AddListener([&](const std::string& value, bool) {
        if (value != "A" || answered) return;
        answered = true;
        active->SetContent(newer);
    });
    active->SetContent(older);
    EXPECT_EQ(updates, (std::vector<std::string>{"A", "X"}));
    EXPECT_EQ(Values(active->activeContent, "coloris"), (std::vector<std::string>{"X"}));
    EXPECT_EQ(Values(active->newItems, "coloris"), (std::vector<std::string>{"X"}));
    EXPECT_TRUE(active->IsActive("X"));
    EXPECT_FALSE(active->IsActive("B"));
}

TEST_F(ActiveElementsTest, InstanceIsTheLastEnabledAndDisablingEmptiesTheContent) {
    EXPECT_EQ(ActiveElements::instance.Get(), active);
    auto* second = CreateObject("Second")->AddComponent<ActiveElements>();
    EXPECT_EQ(ActiveElements::instance.Get(), second);
    active->SetContent(Bag({{"coloris", {"B"}}}));
    active->SetEnabled(false);
    EXPECT_TRUE(active->activeContent.idList.empty());
    active->SetEnabled(true);
    EXPECT_EQ(ActiveElements::instance.Get(), active);
    Destroy(active->GetObject());
    scene.Step();
    EXPECT_FALSE(ActiveElements::instance);
}

}  // namespace
