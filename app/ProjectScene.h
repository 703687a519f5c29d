#pragma once
// The products of the open project in the scene. The product being configured stands in the
// content manager, carried by the placement tools' handle; every other element of the project
// stands in an element handle of its own (named after its configID), beside it under the same
// anchor, so that both record their placement the same way.
//
// - Adding a product (element-add) keeps the configured one in the scene as an element and loads
//   the new one beside the others, on the right; once shown, the project is saved with it.
// - Opening a project that holds elements rebuilds them in the order of the element file: each
//   product is loaded and placed as saved, and its saved selections are replayed onto it (form and
//   colour at once, all of them a second later) while the next ones load; the last one stays the
//   product being configured. An element whose product cannot be loaded is skipped with a warning
//   and its record kept as it was.
// - A prebuilt configuration (configuration NAME) is built from its shipped description and shown
//   on the right of the others; it is shown only, not an element of the project.
// - Saving writes every element in the scene (its selections and placement) into the element set,
//   then the element file; elements that are not in the scene keep their saved records.
//
// - The product shown at start for show stays out of a new project and out of a project opened
//   empty; a product the user picked (the catalogue, `product`, `--product`) joins.
//
// The wiring it makes: the element store's replayed selections go to the selection entry, each
// recorded selection to the record of the product being configured, every product shown gets a
// record (a new element until it is saved).
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
class LoadConfiguration;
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
    // The product shown at start for show when nobody asked for one ("" when the user chose it):
    // it joins no project the user did not put it in.
    std::string showcase;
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
    // Builds the shipped configuration `name` and shows it beside the products.
    void ShowConfiguration(const std::string& name);
    // Rebuilds the elements of the element set that is open (nothing when it holds none).
    void RestoreProject();
    // Makes the element of the scene with that id the product being configured (the one
    // configured so far stays beside it); false when no element of the scene has it.
    bool EditElement(const std::string& configID);
    // The id of the product being configured (empty for a new one or none).
    std::string ConfiguredId() const { return current_ ? current_->configID : std::string(); }
    // Rebuilds one saved element (a clone) beside those in the scene.
    void RestoreElement(const std::string& configID);
    // Rebuilds the copy just made of `originalID` right beside the original as it stands (same
    // turn and scale, on the ground, clear of the other products where there is room) and keeps
    // that placement in the element set.
    void ShowCopy(const std::string& copyID, const std::string& originalID);
    // Shows or hides the product of an element in the scene (saved with the project); false when
    // the scene does not hold it.
    bool SetVisible(const std::string& configID, bool visible);
    // Whether the element's product is shown; none when the scene does not hold it.
    std::optional<bool> IsVisible(const std::string& configID) const;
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
        bool configuration = false;
        std::string keyword;
        // A copy: the element it was copied from.
        std::string copyOf;
    };
    enum class Step { None, Adding, Restoring, Configuring };

    static Engine::SceneObject* Displayed();
    void ProductShown(Engine::SceneObject& content);
    // The product of the element being restored is shown: placed, then its replay started.
    void RestoredShown(Engine::SceneObject& content);
    void StartTask(const Task& task);
    // One element whose selections are being replayed, with the selection entry's form state of
    // its own product.
    struct Replaying {
        Engine::Ref<Engine::SceneObject> restorer;
        Engine::Ref<Engine::SceneObject> content;
        std::shared_ptr<Configurator::ModifiedElement> record;
        bool formApplied = false;
        std::string formulaTop = "0", formulaBottom = "0";
        int done = 0;
    };
    void LoadNext();
    // Applies one replayed selection to the element's own product and record.
    void ReplayOnto(Replaying& element, const std::string& id, const std::string& value);
    void ReplayDone(const Replaying& element);
    void Finish();
    // The configured product, with its record, moves into a handle of its own.
    void Park();
    void ClearScene();
    void ResetMainPlacement();
    Configurator::SceneData SceneOf(Configurator::ElementHandle& handle, const std::optional<Placement>& placed) const;
    static Placement Capture(Configurator::ElementHandle& handle, const Configurator::SceneData& data);
    void PlaceBesideOthers(Engine::SceneObject& content);
    // A product added joins the element set and its file at once, so that the project's card,
    // its list and a crash after it all know it.
    void KeepAdded();
    // The placement of a copy beside its original in the scene; none when the scene does not
    // hold the original.
    std::optional<Configurator::SceneData> CopyPlacement(const std::string& originalID) const;
    // The handle and the product of an element in the scene.
    std::pair<Configurator::ElementHandle*, Engine::SceneObject*> Holding(const std::string& configID) const;
    // Products of saved elements that the element set no longer holds leave the scene, so that
    // saving does not bring a deleted element back.
    void DropDeleted();
    void ConfigurationBuilt(Engine::SceneObject* product);
    // The showcase product leaves the scene when it is shown untouched while a project is open.
    void DropShowcase();
    void FrameAll();

    ProjectSceneWiring wiring_;
    Engine::Vector3 mainStart_;
    std::vector<Parked> parked_;
    // The parked elements' handles hang under it, so that they can be emptied together.
    Engine::Ref<Engine::SceneObject> parkedHolder_;
    std::string copyOf_;
    // Where the copy goes, set before its product is shown: a product shown on top of its
    // original would join it as a snapping neighbour and turn it.
    std::optional<Configurator::SceneData> copySpot_;
    Engine::Ref<Engine::SceneObject> showcase_;
    bool showcaseSeen_ = false;
    std::optional<Placement> mainPlaced_;
    std::deque<Task> tasks_;
    Step step_ = Step::None;
    // What the step waits for: the product to be shown, then (restoring) the replay to end.
    std::string expected_;
    bool shown_ = false;
    bool loadAsked_ = false;
    bool loadNext_ = false;
    std::deque<std::string> toRestore_;
    Engine::Ref<Engine::SceneObject> restorer_;
    std::vector<std::shared_ptr<Replaying>> replaying_;
    Configurator::LoadConfiguration* configurations_ = nullptr;
    std::vector<Engine::Ref<Engine::SceneObject>> configurationsShown_;
    float configuringFor_ = 0.0f;
    Engine::Ref<Engine::SceneObject> configurationBefore_;
    // The record of the product being configured as it was before the element store set up
    // another one (editing an element must keep the record its selections went to).
    std::shared_ptr<Configurator::ModifiedElement> current_;
};

}  // namespace App
