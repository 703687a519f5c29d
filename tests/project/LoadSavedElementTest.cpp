// Restoring one saved element: the product it names, the order its selections are replayed in,
// the two passes a second apart and the done signal, and references that name no saved element.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "project/LoadSavedElement.h"
#include "project/XProject.h"

namespace {

using Configurator::LoadSavedElement;
using Configurator::ModifiedElement;
using Configurator::XProject;

constexpr const char* kGate = "3f2b8c1e-9a4d-4e7b-b1c2-5d6e7f8a9b0c";
constexpr const char* kBare = "a0c4e6f1-2b3d-4c5e-8f90-123456789abc";

class LoadSavedElementTest : public testing::Test {
protected:
    LoadSavedElementTest() {
        ModifiedElement gate;
        gate.configID = kGate;
        gate.productReference = "PortailAjoureBarreaux";
        for (const char* id : {"toles@Z2", "coloris@Z#All", "lames", "formes", "toles@Z1", "coloris", "toles@Z#All", "Barreaux"})
            gate.modifications.Register(id, std::string("v-") + id);
        project.elementList.push_back(gate);
        ModifiedElement bare;
        bare.configID = kBare;
        bare.productReference = "MURET";
        project.elementList.push_back(bare);

        object = runtime.CreateObject("element");
        loader = object->AddComponent<LoadSavedElement>();
        loader->elementSet = &project;
        loader->onLoad.AddListener([this](const std::string& reference) { loads.push_back(reference); });
        loader->onApplyModifier.AddListener([this](const std::string& id, const std::string& value) {
            EXPECT_EQ(value, "v-" + id);
            applied.push_back(id);
        });
        loader->onDone.AddListener([this] { ++done; });
        runtime.Step(0.02f);
    }

    XProject project;
    Engine::Runtime runtime;
    Engine::SceneObject* object = nullptr;
    LoadSavedElement* loader = nullptr;
    std::vector<std::string> loads;
    std::vector<std::string> applied;
    int done = 0;
};

TEST_F(LoadSavedElementTest, FormAndColourComeFirstThenEverySelectionInOrderASecondLater) {
    loader->LoadElement(kGate);
    EXPECT_EQ(loads, std::vector<std::string>{"PortailAjoureBarreaux"});
    EXPECT_EQ(loader->activeGUID, kGate);

    loader->LoadElementModifiers(kGate);
    // Only the exact ids: "coloris@Z#All" waits for the second pass.
    EXPECT_EQ(applied, (std::vector<std::string>{"coloris", "formes"}));
    EXPECT_EQ(done, 1);  // at once, as well as after the replay
    runtime.Step(0.9f);
    EXPECT_EQ(applied.size(), 2u);
    runtime.Step(0.15f);
    const std::vector<std::string> second(applied.begin() + 2, applied.end());
    EXPECT_EQ(second, (std::vector<std::string>{"Barreaux", "coloris", "coloris@Z#All", "formes", "lames", "toles@Z#All", "toles@Z1",
                                                "toles@Z2"}));
    EXPECT_EQ(done, 1);
    runtime.Step(0.12f);
    EXPECT_EQ(done, 2);
}

TEST_F(LoadSavedElementTest, AnElementWithoutSelectionsReplaysNothingAndIsDoneTwice) {
    loader->LoadElementModifiers(kBare);
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 12; ++i) runtime.Step(0.1f);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(done, 2);
}

TEST_F(LoadSavedElementTest, AReferenceThatNamesNoSavedElementRemovesTheObjectAndReplaysNothing) {
    for (const char* reference : {"PortailAjoureBarreaux", "11111111-2222-3333-4444-555555555555"}) {
        SCOPED_TRACE(reference);
        loader->LoadElementModifiers(reference);
        EXPECT_EQ(done, 0);
        EXPECT_FALSE(loader->loadedElementModifiers);
    }
    // Without modifiers the replay stops with an error and starts nothing.
    loader->ApplyLoadedModifiers();
    runtime.Step(2.0f);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(done, 0);

    const Engine::Ref<Engine::SceneObject> held(object);
    loader->LoadElement("PORTAIL_BATTANT_2V");
    EXPECT_TRUE(loads.empty());
    runtime.Step(0.02f);
    EXPECT_EQ(held.Get(), nullptr);
}

TEST(LoadSavedElementOrder, DecidesEveryPairOneWay) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"coloris", "coloris@Z1"},        // the plain id first, whichever is asked about
        {"coloris", "coloris@Z#All"},     //
        {"coloris@Z#All", "coloris@Z1"},  // all zones before one zone
        {"toles@Z1", "toles@Z2"},         // zones by their text
        {"toles@Z1@x", "toles@Z2"},       // the zone part ends at the second "@"
        {"Barreaux", "coloris"},          // other bases by the whole id, without case
        {"coloris@Z9", "formes"},         //
        {"épaisseur", "formes"},          // an accented letter counts as its plain letter
        {"à plat", "Zone"},               //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + c.after);
        EXPECT_TRUE(LoadSavedElement::ReplaysBefore(c.before, c.after));
        EXPECT_FALSE(LoadSavedElement::ReplaysBefore(c.after, c.before));
    }
    EXPECT_FALSE(LoadSavedElement::ReplaysBefore("formes", "formes"));
}

}  // namespace
