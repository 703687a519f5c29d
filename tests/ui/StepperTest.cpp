// Stage stepping (Sequencer) and the one-child-at-a-time panel (LevelProgress).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "ui/LevelProgress.h"
#include "ui/Sequencer.h"

namespace {

using Configurator::LevelProgress;
using Configurator::Sequencer;

// The static state is reset on both sides of a test because the sequencer is also reached through
// a static call, which must not find one from another test.
class Steppers : public ::testing::Test {
protected:
    void SetUp() override { Engine::StaticState::ResetAll(); }
    void TearDown() override { Engine::StaticState::ResetAll(); }
    Engine::Runtime runtime;
};

TEST_F(Steppers, SequencerReportsTheStageLeftAndTheStageEntered) {
    auto* sequencer = Engine::CreateObject("Stages")->AddComponent<Sequencer>();
    sequencer->stages = {"porte", "poteau", "cloture"};
    std::vector<std::string> events;
    sequencer->onStageCompleted.AddListener([&](const std::string& e) { events.push_back("c " + e); });
    sequencer->onStageEnabled.AddListener([&](const std::string& e) { events.push_back("e " + e); });
    // Without random order the sequence equals the stage list, and starting raises no enabled
    // event: the first record below is the completion of stage 0.
    sequencer->Initialize(true);
    EXPECT_EQ(sequencer->sequence, sequencer->stages);
    sequencer->EnableNextStage();
    sequencer->CurrentStageLost();
    sequencer->CurrentStageCompleted();
    // An event carries the stage index and a word after the bar. Moving on completes 0 and then
    // enables 1; losing and completing the current stage both report 1 and do not move on.
    EXPECT_EQ(events, (std::vector<std::string>{"c 0|done", "e 1|true", "c 1|lost", "c 1|done"}));
    Sequencer::sLaunchStage(2);
    EXPECT_EQ(sequencer->currentstage, 2);
}

TEST_F(Steppers, RandomOrderIsARotationAndStartsOnItsFirstStage) {
    auto* sequencer = Engine::CreateObject("Stages")->AddComponent<Sequencer>();
    sequencer->stages = {"a", "b", "c", "d"};
    sequencer->randomizeOrder = true;
    std::vector<std::string> enabled;
    sequencer->onStageEnabled.AddListener([&](const std::string& e) { enabled.push_back(e); });
    std::set<std::string> firsts;
    // If the four starts are equally likely, the chance that 40 runs all begin alike is 1 in 4 to
    // the power of 39, so the check for more than one first stage does not fail by luck.
    for (int run = 0; run < 40; ++run) {
        sequencer->Initialize(true);
        ASSERT_EQ(sequencer->sequence.size(), 4u);
        const auto start = std::find(sequencer->stages.begin(), sequencer->stages.end(), sequencer->sequence[0]) - sequencer->stages.begin();
        // Example: the sequence c, d, a, b starts at 2, and its last entry is stage (2 + 3) % 4 =
        // 1, which is b. A free shuffle would fail here.
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sequencer->sequence[i], sequencer->stages[(start + i) % 4]);
        EXPECT_EQ(sequencer->currentstage, 0);
        firsts.insert(sequencer->sequence[0]);
    }
    EXPECT_EQ(enabled.back(), "0|true");
    EXPECT_GT(firsts.size(), 1u);
    // Initialised once per run unless forced.
    sequencer->stages = {"x"};
    // The list now has one stage, but an unforced call keeps the sequence of four built before.
    sequencer->Initialize(false);
    EXPECT_EQ(sequencer->sequence.size(), 4u);
}

TEST_F(Steppers, LevelProgressShowsOneChildAndStepsPastTheLast) {
    Engine::SceneObject* holder = Engine::CreateObject("Progress");
    // The children exist before the component is added, so it can show the first one at once; the
    // check below runs without a frame.
    for (const char* name : {"catalogue", "produit", "projet"}) Engine::CreateObject(name, holder);
    auto* progress = holder->AddComponent<LevelProgress>();
    // Lists the active children in their order, each followed by a space, so two visible at once
    // would show up as two names.
    auto shown = [&] {
        std::string names;
        for (int i = 0; i < holder->GetChildCount(); ++i)
            if (holder->GetChild(i)->activeSelf()) names += holder->GetChild(i)->name + " ";
        return names;
    };
    EXPECT_EQ(shown(), "catalogue ");
    progress->SetUI(std::string("projet"));
    EXPECT_EQ(shown(), "projet ");
    // An unknown name falls back to the first child and is not remembered: activeUI holds the
    // child really shown.
    progress->SetUI(std::string("inconnu"));
    EXPECT_EQ(shown(), "catalogue ");
    EXPECT_EQ(progress->activeUI, "catalogue");
    progress->SetUI(1);
    EXPECT_EQ(shown(), "produit ");
    progress->SetUI(7);  // no such child: unchanged
    EXPECT_EQ(shown(), "produit ");
    progress->NextUI();
    EXPECT_EQ(shown(), "projet ");
    progress->NextUI();
    // Stepping past the last child does not wrap round to the first; it leaves none visible.
    EXPECT_EQ(shown(), "");
    // Shown again, it comes back on the child it remembered.
    progress->SetUI(std::string("produit"));
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(shown(), "produit ");
}

}  // namespace
