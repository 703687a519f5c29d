#pragma once
// Steps through named stages: each step reports the stage left as "N|done" and the stage entered
// as "N|true" (a lost stage as "N|lost"), texts that suit a VisibilityController of type
// ChildObject whose content objects are named by stage number with children "true", "done" and
// "lost". Initialisation is shared by all sequencers of a run and happens once unless forced.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

namespace Configurator {

class Sequencer : public Engine::ComponentOf<Sequencer> {
public:
    static Sequencer* instance;
    static bool isInitialized;

    std::vector<std::string> sequence;
    bool randomizeOrder = false;
    std::vector<std::string> stages;
    int currentstage = 0;
    std::string debug;

    Quorvel::StandardEvents::StringEvent onStageCompleted;
    Quorvel::StandardEvents::StringEvent onStageEnabled;

    void Initialize(bool forceInit);
    void EnableNextStage();
    void CurrentStageCompleted();
    void CurrentStageLost();
    void LaunchStage(int index);
    static void sLaunchStage(int index);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Configurator
