#pragma once
// The products of the open project in the scene. The product being configured stands in the
// content manager, carried by the placement tools' handle; every other element of the project
// stands in an element handle of its own (named after its configID), beside it under the same
// anchor, so that both record their placement the same way.
//
// - Adding a product (element-add) keeps the configured one in the scene as an element and loads
//   the new one beside the others, on the right.
// - Opening a project that holds elements rebuilds them one after the other, in the order of the
//   element file: the product is loaded, placed as saved, its saved selections replayed (form and
//   colour first, all a second later); the last one stays the product being configured. An
//   element whose product cannot be loaded is skipped with a warning and its record kept as it was.
// - Saving writes every element in the scene (its selections and placement) into the element set,
//   then the element file; elements that are not in the scene keep their saved records.
//
// The wiring it makes: the element store's replayed selections go to the selection entry, each
// recorded selection to the record of the product being configured, every product shown gets a
// record (a new element until it is saved).
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "project/records/ModifiedElement.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Configuration {
class ChangeConfiguration;
class ConfigurationData;
}  // namespace Configuration

namespace Configurator {
class ElementHandle;
class LoadSavedElement;
}  // namespace Configurator

namespace App {

class OrbitCamera;
class ProductLoader;

struct ProjectSceneWiring {
    ProductLoader* products = nullptr;
    Configuration::ChangeConfiguration* selections = nullptr;
    Configuration::ConfigurationData* configuration = nullptr;
    // The placement tools' handle, carrying the content manager, and the anchor it hangs under.
    Configurator::ElementHandle* handle = nullptr;
    Engine::SceneObject* anchor = nullptr;
    OrbitCamera* orbit = nullptr;
    Engine::Camera* camera = nullptr;
};

class ProjectScene : public Engine::ComponentOf<ProjectScene> {
public:
    // Room left between two products placed side by side (metres).
    static constexpr float kGap = 0.5f;

    static ProjectScene* instance;

    static ProjectScene* Build(const ProjectSceneWiring& wiring);
    // Something is being added or restored.
    static bool IsBusy() { return instance && instance->Busy(); }

    // Keeps the configured product in the scene and loads the product of `keyword` beside it.
    void AddElement(const std::string& keyword);
    // Rebuilds the elements of the element set that is open (nothing when it holds none).
    void RestoreProject();
    // Writes every element in the scene into the element set and saves the element file; the
    // number of elements the scene held. Throws ProjectFileError.
    std::size_t SaveProject();
    // The elements standing beside the configured product.
    std::size_t ParkedCount() const { return parked_.size(); }

    bool Busy() const { return !tasks_.empty() || step_ != Step::None; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A placement as set on a handle: what was written, and what the handle held right after, so
    // that an element nobody moved is saved with its placement exactly as it was read.
    struct Placement {
        Configurator::SceneData data;
        Engine::Vector3 position;
        Engine::Quaternion x, y, z;
        Engine::Vector3 scale;
    };
    struct Parked {
        Engine::Ref<Engine::SceneObject> handle;
        std::shared_ptr<Configurator::ModifiedElement> record;
        std::optional<Placement> placed;
    };
    struct Task {
        bool restore = false;
        std::string keyword;
    };
    enum class Step { None, Adding, Restoring };

    void ProductShown(Engine::SceneObject& content);
    void StartTask(const Task& task);
    void RestoreNext();
    void ElementRestored();
    void Finish();
    // The configured product, with its record, moves into a handle of its own.
    void Park();
    void ClearScene();
    void ResetMainPlacement();
    Configurator::SceneData SceneOf(Configurator::ElementHandle& handle, const std::optional<Placement>& placed) const;
    static Placement Capture(Configurator::ElementHandle& handle, const Configurator::SceneData& data);
    void PlaceBesideOthers(Engine::SceneObject& content);
    void FrameAll();

    ProjectSceneWiring wiring_;
    Engine::Vector3 mainStart_;
    std::vector<Parked> parked_;
    std::optional<Placement> mainPlaced_;
    std::deque<Task> tasks_;
    Step step_ = Step::None;
    // What the step waits for: the product to be shown, then (restoring) the replay to end.
    std::string expected_;
    bool shown_ = false;
    bool loadAsked_ = false;
    int doneCount_ = 0;
    std::deque<std::string> toRestore_;
    Engine::Ref<Engine::SceneObject> restorer_;
};

}  // namespace App
