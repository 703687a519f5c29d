/*
 * Keeps a current stage number and reports its changes as texts through two events. Initialize
 * fills the working sequence from the configured stages, and the stepping methods then move or
 * report the number. The static instance lets sLaunchStage reach the sequencer that initialised
 * last.
 */
#include "ui/Sequencer.h"

#include <random>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace Configurator {

Sequencer* Sequencer::instance = nullptr;
bool Sequencer::isInitialized = false;

namespace {

const bool kStaticsRegistered = Engine::StaticState::Register([] {
    Sequencer::instance = nullptr;
    Sequencer::isInitialized = false;
});

}  // namespace

void Sequencer::Start() { Initialize(false); }

void Sequencer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Sequencer::Initialize(bool forceInit) {
    (void)kStaticsRegistered;
    if (isInitialized && !forceInit) return;
    isInitialized = true;
    instance = this;
    sequence.clear();
    if (!randomizeOrder || stages.empty()) {
        sequence = stages;
    } else {
        static std::mt19937 random{std::random_device{}()};
        const std::size_t start = std::uniform_int_distribution<std::size_t>(0, stages.size() - 1)(random);
        // The order is rotated, not shuffled: stages A, B, C with start 2 give C, A, B. The check
        // for empty stages above keeps size() - 1 from wrapping around.
        for (std::size_t i = 0; i < stages.size(); ++i) sequence.push_back(stages[(start + i) % stages.size()]);
        // Starting at -1 makes the increment in EnableNextStage land on stage 0.
        currentstage = -1;
        EnableNextStage();
    }
    debug.clear();
    for (const std::string& stage : sequence) debug += (debug.empty() ? "" : ", ") + stage;
}

void Sequencer::EnableNextStage() {
    onStageCompleted.Invoke(std::to_string(currentstage) + "|done");
    ++currentstage;
    onStageEnabled.Invoke(std::to_string(currentstage) + "|true");
}

void Sequencer::CurrentStageCompleted() { onStageCompleted.Invoke(std::to_string(currentstage) + "|done"); }

void Sequencer::CurrentStageLost() { onStageCompleted.Invoke(std::to_string(currentstage) + "|lost"); }

void Sequencer::LaunchStage(int index) {
    // The number is stored before the range check, so an unknown index also becomes the current
    // stage. Both outcomes are only logged; no event is raised.
    currentstage = index;
    if (index >= 0 && index < static_cast<int>(sequence.size()))
        Engine::Log::Info("Sequencer - stage " + sequence[static_cast<std::size_t>(index)]);
    else
        Engine::Log::Warning("Sequencer - no stage number " + std::to_string(index));
}

void Sequencer::sLaunchStage(int index) {
    if (instance) instance->LaunchStage(index);
}

}  // namespace Configurator
