#pragma once
// Loads the chosen image-target dataset once the tracking engine has started, activates it and
// makes its target objects ready: placed under trackerParent, numbered and named after their
// targets, each with a tracking-event handler and the engine's hide-picture component. A dataset
// that was the last one loaded into the running tracking engine is not loaded again.
#include <string>

#include "platform/core/Component.h"

namespace Quorvel::AR {

class DynamicDataSetLoader : public Engine::ComponentOf<DynamicDataSetLoader> {
public:
    static DynamicDataSetLoader* instance;
    // May hold "<StreamingAssets>" and "<PersistantAssets>".
    std::string defaultDatasetPath;
    Engine::Ref<Engine::SceneObject> trackerParent;
    // Settings no operation reads.
    Engine::Ref<Engine::SceneObject> augmentationObject;
    std::string augmentationRscPath;
    Engine::Ref<Engine::SceneObject> trackingBehaviour;

    static std::string dataSetName;    // absolute path of the ".xml" to load
    static bool registered;
    static std::string loadedDataset;  // the dataset loaded last, "" at first
    static bool loop;                  // not read

    static void Register();
    static void LoadDataSet();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartItself();
};

}  // namespace Quorvel::AR
