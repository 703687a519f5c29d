#include "ArView.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ArScene.h"
#include "CameraFeed.h"
#include "Look.h"
#include "OrbitCamera.h"
#include "ar/DatasetLibrary.h"
#include "ar/DatasetSelector.h"
#include "ar/TargetTitles.h"
#include "catalogue/TranslationManager.h"
#include "ar/DynamicDataSetLoader.h"
#include "ar/DynamicTrackableTracker.h"
#include "ar/ModelLoader.h"
#include "io/StreamingAssetsExtractor.h"
#include "placement/PlacementLayers.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/resources/StorageRoots.h"
#include "platform/tracking/TrackableBehaviour.h"
#include "platform/tracking/TrackingEngine.h"
#include "platform/tracking/VideoSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "product/ContentManager.h"
#include "project/Dialogs.h"
#include "screens/AugmentedRealityScreen.h"
#include "screens/Kit.h"
#include "screens/Screens.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;
namespace AR = Quorvel::AR;
namespace fs = std::filesystem;

namespace {

// Far below the workspace's scene (its ground, its products, its camera's reach).
const Vector3 kArPlace(0.0f, -2000.0f, 0.0f);
constexpr const char* kFirstWebcam = "webcam:0";
// Set while a live camera is being opened: the progress band shows meanwhile.
bool openingCamera = false;

// What the product in view draws, as plain meshes: the copy has none of the product's own
// components, so showing it on a print changes nothing of the product (its handles, its
// selections, the project's elements).
SceneObject* DrawnCopy(const SceneObject& source, SceneObject* parent) {
    SceneObject* copy = CreateObject(source.name, parent);
    copy->layer = source.layer;
    copy->SetLocalPositionAndRotation(source.GetLocalPosition(), source.GetLocalRotation());
    copy->SetLocalScale(source.GetLocalScale());
    const auto* mesh = source.GetComponent<MeshHolder>();
    const auto* renderer = source.GetComponent<MeshRendererComponent>();
    if (mesh && mesh->GetSharedMesh() && renderer && renderer->IsEnabled()) {
        copy->AddComponent<MeshHolder>()->SetSharedMesh(mesh->GetSharedMesh());
        auto* drawn = copy->AddComponent<MeshRendererComponent>();
        drawn->SetSharedMaterials(renderer->GetSharedMaterials());
        drawn->castShadows = renderer->castShadows;
        drawn->receiveShadows = renderer->receiveShadows;
    }
    for (int i = 0; i < source.GetChildCount(); ++i) {
        const SceneObject* child = source.GetChild(i);
        if (child->activeSelf() && child->layer != Configurator::PlacementLayers::kGizmo) DrawnCopy(*child, copy);
    }
    return copy;
}

// The shipped datasets, those extracted into the data folder's ARSETS, those copied onto the
// device's ARSETS folder, then the one of --ar-dataset; each once, broken ones left out.
std::vector<std::string> AvailableDatasets(const std::string& extra) {
    return AR::DatasetLibrary::List({StorageRoots::ShippedAssetsPath("ARSETS"), StorageRoots::PersistentDataPath("ARSETS"),
                                     AR::DatasetSelector::DeviceStorageRoot() + "ARSETS"},
                                    extra);
}

class ArView : public ComponentOf<ArView> {
public:
    ArViewWiring wiring;
    AugmentedRealityParts parts;
    // The screens' camera and orbit, held weakly: at the end of the run they may go first.
    Ref<Camera> screensCamera;
    Ref<OrbitCamera> orbit;

protected:
    void Start() override {
        chosen_ = wiring.datasetPath.empty() ? ::StreamingAssetsExtractor::ApplyPathConstants(ArScene::kDemoDataset) : wiring.datasetPath;
        if (parts.freeze) parts.freeze->onClick.AddPersistentListener([self = Ref<ArView>(this)] {
            if (self) self->ToggleFreeze();
        });
        if (parts.capture) parts.capture->onClick.AddPersistentListener([] {
            if (auto* dialogs = Configurator::Dialogs::instance) dialogs->PromptScreenshot();
        });
    }

    // Follows the screen manager's current screen, not the screen's visibility: a capture hides
    // the whole interface for a moment and the view must stay.
    void Update() override {
        const bool wanted = Configurator::UserInterface::activeUI == ScreenNames::kAugmentedReality;
        if (wanted && !root_) Open();
        else if (!wanted && root_) Close();
        if (root_) Watch();
    }

    void OnDisable() override { Close(); }

private:
    void Open() {
        source_ = wiring.cameraSource.empty() ? std::string(kFirstWebcam) : wiring.cameraSource;
        Log::Info("AR view: opening (camera " + source_ + ")");
        // The screens' 3D view rests meanwhile: nothing draws or orbits behind the camera image.
        cameraWasOn_ = screensCamera && screensCamera->IsEnabled();
        orbitWasOn_ = orbit && orbit->IsEnabled();
        if (screensCamera) screensCamera->SetEnabled(false);
        if (orbit) orbit->SetEnabled(false);

        root_ = CreateObject("AR view");
        ArSceneSettings settings;
        settings.cameraSource = source_;
        // A live camera opens and is read beside the frame loop, which only hands its pictures on.
        if (CameraFeed::IsLive(source_)) {
            settings.cameraSource.clear();
            settings.liveFramesHandedIn = true;
            feed_ = std::make_unique<CameraFeed>(source_);
            cameraOpen_ = false;
            openingCamera = true;
            Log::Info("AR view: opening the camera " + source_);
        }
        settings.cameraSettingsPath = wiring.cameraSettingsPath;
        settings.datasetPath = chosen_;
        settings.parent = root_.Get();
        settings.position = kArPlace;
        scene_ = ArScene::Build(settings);
        requested_ = {chosen_};
        reported_ = false;
        ShowProductOnTargets();
        // The list shows the targets' titles, not their ids: Watch writes it.
        if (parts.targets) parts.targets->text.clear();
        shownTargets_.clear();
        titles_ = AR::TargetTitles();
        titles_.Read(chosen_);
        if (parts.message) parts.message->SetActive(false);
        SetFreezeCaption(false);
        // Nothing to freeze or capture before the camera gives pictures.
        if (parts.freeze) parts.freeze->SetInteractable(!feed_);
        if (parts.capture) parts.capture->SetInteractable(!feed_);
        BuildDatasetButtons();
    }

    void Close() {
        if (!root_) return;
        feed_.reset();
        openingCamera = false;
        // The target objects the engine made are destroyed with it, wherever they stand.
        if (scene_.engine)
            for (auto* target : scene_.engine->GetTrackables()) Destroy(target->GetObject());
        Destroy(root_.Get());
        root_ = nullptr;
        scene_ = ArScene();
        for (const auto& button : datasetButtons_)
            if (button) Destroy(button.Get());
        datasetButtons_.clear();
        datasetPaths_.clear();
        if (screensCamera) screensCamera->SetEnabled(cameraWasOn_);
        if (orbit) orbit->SetEnabled(orbitWasOn_);
        Log::Info("AR view: closed, camera released");
    }

    // The product in view stands on every target; without one, the demo gate of the table.
    void ShowProductOnTargets() {
        SceneObject* product = Configuration::ContentManager::displayedContent.Get();
        if (!product) {
            Log::Info("AR view: no product in view, the demo gate stands on the targets");
            return;
        }
        const auto& active = Configuration::ContentManager::activeProduct;
        productName_ = active && !active->code.id.empty() ? active->code.id : product->name;
        for (auto& record : scene_.models->trackerModels.data) {
            record.source = AR::ModelLoader::TrackerModelSource::Configuration;
            record.loadID = productName_;
        }
        Log::Info("AR view: " + productName_ + " stands on the targets");
        AR::ModelLoader* models = scene_.models;
        models->onNewModel.AddListener([models](const std::string&) {
            SceneObject* shown = Configuration::ContentManager::displayedContent.Get();
            if (!shown) return;
            models->SetLoadedModel(DrawnCopy(*shown, nullptr));
            models->Initialize3D();
        });
    }

    void Watch() {
        AR::ModelLoader* models = scene_.models;
        Tracking::TrackingEngine* engine = scene_.engine;
        if (!engine || !models) return;
        if (feed_) WatchFeed(*engine);
        else if (engine->IsStarted() && !engine->HasCamera() && !reported_) ReportNoCamera("");
        // Targets of any dataset show the model, not only those the table names.
        for (auto* target : engine->GetTrackables()) {
            const std::string& name = target->TrackableName();
            const bool known = std::any_of(models->trackerModels.data.begin(), models->trackerModels.data.end(),
                                           [&name](const auto& record) { return record.id == name; });
            if (known) continue;
            AR::ModelLoader::TrackerModel record;
            record.id = name;
            record.source = productName_.empty() ? AR::ModelLoader::TrackerModelSource::Resource : AR::ModelLoader::TrackerModelSource::Configuration;
            record.loadID = productName_.empty() ? std::string(ArScene::kDemoProduct) : productName_;
            models->trackerModels.data.push_back(record);
        }
        if (parts.noTarget) parts.noTarget->SetActive(scene_.inView->activeTrackables.empty());
        ShowTargetsInView();
    }

    // One title a line, in the interface language, rewritten only when the list or the language
    // changes.
    void ShowTargetsInView() {
        if (!parts.targets) return;
        const std::string language = Quorvel::TranslationManager::ActiveLanguage() == "EN" ? "EN" : "FR";
        std::string text, logged;
        for (const auto& name : scene_.inView->activeTrackables) {
            const std::string title = titles_.Title(name, language);
            text += title + "\n";
            logged += (logged.empty() ? "" : ", ") + title;
        }
        if (text == shownTargets_) return;
        shownTargets_ = text;
        parts.targets->text = text;
        Log::Info("AR view: in view: " + (logged.empty() ? std::string("none") : logged));
    }

    void ReportNoCamera(const std::string& why) {
        reported_ = true;
        Log::Error("AR view: no camera could be opened (" + source_ + ")" + (why.empty() ? "" : ": " + why));
        if (parts.messageText) parts.messageText->text = AugmentedRealityParts::kNoCamera;
        if (parts.message) parts.message->SetActive(true);
        // Nothing to freeze or capture.
        if (parts.freeze) parts.freeze->SetInteractable(false);
        if (parts.capture) parts.capture->SetInteractable(false);
    }

    // The live camera's state, and its newest picture handed to the engine (none while frozen).
    void WatchFeed(Tracking::TrackingEngine& engine) {
        const CameraFeed::State state = feed_->GetState();
        openingCamera = state == CameraFeed::State::Opening;
        if (state == CameraFeed::State::Failed) {
            if (!reported_) ReportNoCamera(feed_->Error());
            return;
        }
        if (state != CameraFeed::State::Open) return;
        if (!cameraOpen_) {
            cameraOpen_ = true;
            Log::Info("AR view: camera " + source_ + " open");
            if (parts.freeze) parts.freeze->SetInteractable(true);
            if (parts.capture) parts.capture->SetInteractable(true);
        }
        if (!engine.IsPaused() && feed_->TakeFrame(feedFrame_)) engine.SubmitFrame(feedFrame_);
    }

    void ToggleFreeze() {
        Tracking::TrackingEngine* engine = scene_.engine;
        if (!engine) return;
        engine->SetPaused(!engine->IsPaused());
        SetFreezeCaption(engine->IsPaused());
        Log::Info(std::string("AR view: picture ") + (engine->IsPaused() ? "frozen" : "live again"));
    }

    void SetFreezeCaption(bool frozen) {
        if (!parts.freeze) return;
        if (Text* caption = parts.freeze->GetObject()->GetComponentInChildren<Text>())
            caption->text = frozen ? AugmentedRealityParts::kResume : AugmentedRealityParts::kFreeze;
    }

    // One button a dataset, the chosen one highlighted. A dataset chosen for the first time in
    // this view is loaded in addition to the others; one loaded before is only highlighted.
    void BuildDatasetButtons() {
        if (!parts.datasets) return;
        const std::vector<std::string> datasets = AvailableDatasets(wiring.datasetPath);
        // The dataset in use may be listed through a copy of it: that entry stands for it.
        const std::string listed = AR::DatasetLibrary::ListedAs(datasets, chosen_);
        if (listed != chosen_) {
            std::replace(requested_.begin(), requested_.end(), chosen_, listed);
            chosen_ = listed;
        }
        const Ref<ArView> self(this);
        for (std::size_t i = 0; i < datasets.size(); ++i) {
            const std::string path = datasets[i];
            const float y = -AugmentedRealityParts::kDatasetButtonHeight / 2 - AugmentedRealityParts::kDatasetButtonStep * float(i);
            titles_.Read(path);
            Button* button = Kit::AddButton(parts.datasets, AR::TargetTitles::Readable(fs::path(path).stem().string()), {0.5f, 1.0f}, {0, y},
                                            {AugmentedRealityParts::kDatasetButtonWidth, AugmentedRealityParts::kDatasetButtonHeight},
                                            path == chosen_ ? Look::kButton : Look::kSecondaryButton);
            button->onClick.AddListener([self, path] {
                if (self) self->Choose(path);
            });
            datasetButtons_.emplace_back(button->GetObject());
            datasetPaths_.push_back(path);
        }
        // The panel ends below its last button.
        if (SceneObject* panel = parts.datasets->GetParent())
            if (auto* rect = panel->GetComponent<RectTransform>())
                rect->SetSize(Vector2(rect->GetSize().x, 92.0f + AugmentedRealityParts::kDatasetButtonStep * float(datasets.size()) + 8.0f));
    }

    void Choose(const std::string& path) {
        chosen_ = path;
        AR::DatasetSelector::Select(path);
        for (std::size_t i = 0; i < datasetButtons_.size(); ++i)
            if (SceneObject* object = datasetButtons_[i].Get())
                if (auto* image = object->GetComponent<Image>()) image->color = datasetPaths_[i] == chosen_ ? Look::kButton : Look::kSecondaryButton;
        if (std::find(requested_.begin(), requested_.end(), path) != requested_.end() || !scene_.loader) return;
        requested_.push_back(path);
        SceneObject* loader = scene_.loader->GetObject();
        loader->SetActive(false);
        loader->SetActive(true);
    }

    Ref<SceneObject> root_;
    ArScene scene_;
    std::string source_;
    std::string chosen_;
    std::string productName_;
    std::vector<std::string> requested_;
    std::vector<Ref<SceneObject>> datasetButtons_;
    std::vector<std::string> datasetPaths_;
    AR::TargetTitles titles_;
    std::string shownTargets_;
    bool cameraWasOn_ = false;
    bool orbitWasOn_ = false;
    bool reported_ = false;
    std::unique_ptr<CameraFeed> feed_;
    Tracking::VideoFrame feedFrame_;
    bool cameraOpen_ = false;
};

}  // namespace

bool ArViewOpensCamera() { return openingCamera; }

void InstallArView(const ArViewWiring& wiring) {
    if (!wiring.screen) return;
    auto* view = CreateObject("AR view control")->AddComponent<ArView>();
    view->wiring = wiring;
    view->screensCamera = Ref<Camera>(wiring.screensCamera);
    view->orbit = Ref<OrbitCamera>(wiring.orbit);
    view->parts = FindAugmentedRealityParts(wiring.screen);
}

}  // namespace App
