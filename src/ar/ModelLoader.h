#pragma once
// The models shown on image targets: a table from target names to what to show (a shipped model
// template, a prebuilt configuration, or a model already in the scene), and the models attached
// so far. A model is attached under its target at scale 0.2 and follows it; one model per load
// id, so a second target with the same record takes the model over. With `fitToTarget`, a model
// is scaled instead so that its footprint fits the printed target, centred on it: a 3.5 m gate
// and a 1 m gate both stand whole on an A4 print.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Bounds.h"

namespace Quorvel::AR {

class ModelLoader : public Engine::ComponentOf<ModelLoader> {
public:
    enum class TrackerModelSource { None = 0, Resource = 1, PreLoaded = 2, Configuration = 3 };
    static const char* SourceName(TrackerModelSource source);

    struct TrackerModel {
        std::string id;  // the target name
        TrackerModelSource source = TrackerModelSource::None;
        std::string loadID;
    };

    class TrackerModels {
    public:
        std::vector<TrackerModel> data;
        std::optional<TrackerModel> lastRequestData;
        int lastID = -1;

        // Exact text, first match; remembered for GetLoadID / GetLoadSource.
        bool HasID(const std::string& id);
        std::string GetLoadID() const;
        TrackerModelSource GetLoadSource() const;  // logs "LoadSource is <name>"
    };

    static ModelLoader* instance;
    TrackerModels trackerModels;
    std::vector<std::pair<std::string, std::string>> trackerModelPairs;  // not read
    std::vector<Engine::Ref<Engine::SceneObject>> loadedModelsList;
    // A configuration load id to build (the prebuilt-configuration loader listens).
    Engine::Event<std::string> onNewModel;

    static Engine::Ref<Engine::SceneObject> trackerTransform;
    static std::string lastLoadID;
    static Engine::Ref<Engine::SceneObject> lastModel;

    static void LoadModel(Engine::SceneObject* trackerObj, const std::string& trackerName);
    // The configuration built for lastLoadID: named with it and kept as lastModel.
    void SetLoadedModel(Engine::SceneObject* model);
    void Initialize3D();
    void Initialize3D(Engine::SceneObject* model);
    void Initialize3D(Engine::SceneObject* model, Engine::SceneObject* parent);

    static constexpr float kModelScale = 0.2f;
    // The share of the print a fitted model's footprint may cover, on its tighter side.
    static constexpr float kFitMargin = 0.9f;
    bool fitToTarget = false;

    // The scale at which a model of these bounds (its own frame, y up) fits a print of this size
    // (width, 0, height in metres); 0 when either has no footprint.
    static float FitScale(const Engine::Bounds& modelBounds, const Engine::Vector3& targetSize);
    // What the model draws, in its own frame; none when it draws nothing.
    static std::optional<Engine::Bounds> DrawnBounds(const Engine::SceneObject& model);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Quorvel::AR
