/*
 * Keeps the products of the open project standing together in one scene. At most one is
 * configured, in the main handle; the others are parked, each in a handle of its own with its
 * record and saved placement. Adding, restoring and showing configurations are queued as tasks,
 * and Update starts the next one only when no step is running and the loader is idle. The
 * callbacks for a shown product or a built configuration then carry the step towards Finish, which
 * frames the scene. Park and EditElement move products between handles, and SaveProject writes
 * what the handles hold back to the records.
 */
#include "ProjectScene.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Look.h"
#include "OrbitCamera.h"
#include "ProductLoader.h"
#include "placement/ElementHandle.h"
#include "placement/FreeSpot.h"
#include "placement/HandleTemplate.h"
#include "placement/SnapPiece.h"
#include "placement/ToggleElementVisibility.h"
#include "placement/UnloadChildElements.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/resources/Fetcher.h"
#include "io/Download.h"
#include "platform/math/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/ChangeConfiguration.h"
#include "product/ConfigurationData.h"
#include "product/ContentManager.h"
#include "product/Product.h"
#include "project/ElementManager.h"
#include "project/LoadConfiguration.h"
#include "project/ProjectManager.h"
#include "project/XProject.h"

namespace App {

using Configuration::ConfigurationData;
using Configuration::ContentManager;
using Configurator::ElementHandle;
using Configurator::ElementManager;
using Configurator::ModifiedElement;
using Configurator::SceneData;
using Configurator::XProject;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

ProjectScene* ProjectScene::instance = nullptr;

SceneObject* ProjectScene::Displayed() { return ContentManager::displayedContent.Get(); }

namespace {

// Clears the pointer when the runtime resets its static state, so that a scene from before the
// reset is not reached through it.
const bool registered = Engine::StaticState::Register([] { ProjectScene::instance = nullptr; });

// A gate's usual size, for the gizmos of a handle made before its product is measured.
const Vector3 kHandleSize(3.5f, 1.8f, 0.1f);

// The comparison is exact, without a tolerance: an untouched handle gives back the very values
// captured from it, while even the smallest drag has to count as a move and be saved.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The box of everything the object draws; none when it draws nothing.
std::optional<Engine::Bounds> DrawnBounds(const SceneObject& object) {
    // Starts with no box instead of an empty one at the origin, which would be stretched into
    // every result. Two renderers spanning x 2 to 4 and x 5 to 6 give 2 to 6, not 0 to 6. Hidden
    // objects are skipped and take up no room.
    std::optional<Engine::Bounds> all;
    for (const Engine::MeshRendererComponent* renderer : object.GetComponentsInChildren<Engine::MeshRendererComponent>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const Engine::Bounds bounds = renderer->GetBounds();
        if (all) all->Encapsulate(bounds);
        else all = bounds;
    }
    return all;
}

// The shown content leaves the picture (and the hierarchy searches) at once.
void Retire(SceneObject& object) {
    object.SetActive(false);
    object.SetParent(nullptr, false);
    Engine::Destroy(&object);
}

// Empty text, "-1" and the empty GUID all stand for a product that has no id of its own yet.
// DropDeleted relies on this: such a record is not in the saved list, but it was not deleted
// either.
bool IsNewId(const std::string& id) { return id.empty() || id == "-1" || id == XProject::kEmptyGuid; }

// A product moved to another holder keeping its place rests there as it now stands: its snap
// piece would otherwise hand the difference (the content pivot's quarter turn) to its handle at
// the next pointer release, and the element would be saved turned.
void RestsWhereItIs(SceneObject& content) {
    if (auto* piece = content.GetComponent<Snaploom::SnapPiece>()) piece->MarkRest();
}

}  // namespace

ProjectScene* ProjectScene::Build(const ProjectSceneWiring& wiring) {
    auto* scene = Engine::CreateObject("Project scene")->AddComponent<ProjectScene>();
    scene->wiring_ = wiring;
    // The start place is noted before anything moves the main handle. ResetMainPlacement returns
    // to it, and new configurations are measured from it.
    if (wiring.handle) scene->mainStart_ = wiring.handle->GetObject()->GetLocalPosition();
    SceneObject* holder = Engine::CreateObject("Project elements", wiring.anchor);
    holder->AddComponent<Configurator::UnloadChildElements>();
    scene->parkedHolder_ = holder;
    instance = scene;
    scene->configurations_ = scene->GetObject()->AddComponent<Configurator::LoadConfiguration>();
    scene->configurations_->onConfig3dLoaded.AddPersistentListener([scene](SceneObject* product) { scene->ConfigurationBuilt(product); });

    if (ProductLoader* products = wiring.products) {
        // The callback holds a single function, so the one set earlier is moved out and called
        // first; the scene's own handling follows it.
        auto prior = std::move(products->onProductShown);
        products->onProductShown = [scene, prior](SceneObject& content) {
            if (prior) prior(content);
            scene->ProductShown(content);
        };
    }
    return scene;
}

void ProjectScene::Start() {
    // The element store and the project folders register themselves when they start.
    ElementManager* elements = ElementManager::instance;
    Configuration::ChangeConfiguration* selections = wiring_.selections;
    ConfigurationData* configuration = wiring_.configuration;
    ProductLoader* products = wiring_.products;
    // Modifications pass both ways: the element store replays a saved element's values into the
    // selections here, and the listener on onSelectedItem below records each choice made in the
    // product.
    if (elements && selections)
        elements->onApplyModifier.AddPersistentListener(
            [selections](const std::string& id, const std::string& value) { selections->ApplySelection(id, value); });
    // A new product to edit is loaded. A saved element to edit becomes the product configured:
    // at once when it stands in the scene, otherwise once it is rebuilt beside the others; the
    // record set up for it until then is the configured product's own again, so that nothing is
    // saved under the element's id that is not the element.
    if (elements && products)
        elements->onLoad.AddPersistentListener([this, elements, products](const std::string& reference) {
            if (reference.empty()) return;
            // A negative index marks a new product, whose reference is a catalogue keyword. For a
            // saved element the listener does nothing while a step is running.
            if (elements->activeIndex < 0) {
                products->Load(reference);
            } else if (step_ == Step::None && !EditElement(elements->activeGUID)) {
                if (wiring_.configuration) wiring_.configuration->activeProduct = current_;
                RestoreElement(elements->activeGUID);
            }
        });
    if (selections && configuration)
        selections->onSelectedItem.AddPersistentListener(
            [configuration](const std::string& id, const std::string& value) { configuration->RegisterModification(id, value); });
    if (Configurator::ProjectManager* projects = Configurator::ProjectManager::instance) {
        projects->onLoad.AddPersistentListener([this, elements](const std::string& name) {
            // A project whose element file did not read leaves the set open before it.
            if (!name.empty() && elements && elements->elementDirectory == name) RestoreProject();
            // StartTask returns before ClearScene when the element list is empty, so the product
            // shown at start would stay standing in an empty project if it were not dropped here.
            if (elements && elements->savedElements.elementList.empty()) DropShowcase();
        });
        projects->onCreated.AddPersistentListener([this](const std::string&) { DropShowcase(); });
    }
    // The rows that come with the event are not used: DropDeleted compares the scene with the
    // saved list itself.
    if (elements)
        elements->onParamContentUpdate.AddPersistentListener(
            [this](std::vector<Quorvel::DynamicParameters::StringParameters>&) { DropDeleted(); });
    if (!elements) Engine::Log::Error("The project scene has no element store: projects show no products");
    // The project reopened at start, before this scene was wired.
    else if (!elements->elementDirectory.empty()) RestoreProject();
}

void ProjectScene::OnDestroy() {
    // Build points `instance` at the newest scene, so an older one that is destroyed later must
    // leave the pointer alone.
    if (instance == this) instance = nullptr;
}

void ProjectScene::AddElement(const std::string& keyword) {
    Engine::Log::Info("Adding element " + keyword);
    // The values are restore, configuration, keyword and copyOf. With both flags false, StartTask
    // adds a new product; the work begins in a later Update, not in this call.
    tasks_.push_back({false, false, keyword, {}});
}

void ProjectScene::ShowConfiguration(const std::string& name) {
    Engine::Log::Info("Showing configuration " + name);
    tasks_.push_back({false, true, name, {}});
}

// In a restore task an empty keyword means the whole project and a filled one a single element.
// Only whole-project tasks are erased here, so single restores and copies already waiting keep
// their place ahead of the new task.
void ProjectScene::RestoreProject() {
    // A restore asked while another waits replaces it: the set open last is the one shown.
    for (auto it = tasks_.begin(); it != tasks_.end();) it = it->restore && it->keyword.empty() ? tasks_.erase(it) : it + 1;
    tasks_.push_back({true, false, {}, {}});
}

// Swaps the product in the main handle with the parked element of this id. Returns true when that
// element is the one configured afterwards. It returns false when the element is not parked or
// cannot be moved, and the listener in Start then queues a rebuild.
bool ProjectScene::EditElement(const std::string& configID) {
    ConfigurationData* configuration = wiring_.configuration;
    ElementHandle* main = wiring_.handle;
    if (!configuration || !main) return false;
    // Already the product being configured: it keeps its own record.
    if (Displayed() && current_ && current_->configID == configID) {
        configuration->activeProduct = current_;
        return true;
    }
    const auto chosen = std::find_if(parked_.begin(), parked_.end(), [&configID](const Parked& parked) {
        return parked.record && parked.record->configID == configID;
    });
    if (chosen == parked_.end()) return false;
    // Copied out before the erase, which ends the entry. Park below also adds to the same vector,
    // so no iterator or reference into it may be kept across these steps.
    Parked element = *chosen;
    parked_.erase(chosen);
    auto* handle = element.handle.Get() ? element.handle->GetComponent<ElementHandle>() : nullptr;
    SceneObject* content = handle ? handle->activeProduct.Get() : nullptr;
    if (!handle || !content || !ContentManager::pivot) {
        // An entry that cannot be moved is given up altogether: it is already out of the list, and
        // its handle is retired so that a rebuilt element does not stand beside the remains of the
        // old one.
        if (element.handle) Retire(*element.handle.Get());
        return false;
    }
    if (Displayed() && current_) {
        // Park files the shown product under the active record, and by now that may be the record
        // set up for the chosen element. The outgoing product's own record has to be back first,
        // or it would be parked under the wrong id.
        configuration->activeProduct = current_;
        Park();
    }
    // The main handle takes the element's placement, then its product keeping its place.
    main->GetObject()->SetLocalPosition(handle->GetObject()->GetLocalPosition());
    if (handle->refX && main->refX) main->refX->SetLocalRotation(handle->refX->GetLocalRotation());
    if (handle->refY && main->refY) main->refY->SetLocalRotation(handle->refY->GetLocalRotation());
    if (handle->refZ && main->refZ) main->refZ->SetLocalRotation(handle->refZ->GetLocalRotation());
    if (handle->element && main->element) main->element->SetLocalScale(handle->element->GetLocalScale());
    content->SetParent(ContentManager::pivot.Get(), true);
    RestsWhereItIs(*content);
    // The link is cut before the old handle is retired, so that the handle going away no longer
    // claims a product that lives on in the main one.
    handle->activeProduct = nullptr;
    Retire(*handle->GetObject());
    ContentManager::displayedContent = content;
    // Nothing is loaded on this path, so the content manager has to be told by hand which object
    // and which product it now shows.
    if (ContentManager::activeProduct) {
        ContentManager::activeProduct->meta.obj = content;
        ContentManager::activeProduct->code.id = element.record->productReference;
    }
    mainPlaced_.reset();
    // The saved data is kept, but the position, turns and scale are read again from the main
    // handle, because SceneOf will compare them with the handle that carries the product from now
    // on.
    if (element.placed) mainPlaced_ = Capture(*main, element.placed->data);
    configuration->activeProduct = element.record;
    current_ = element.record;
    if (wiring_.selections) wiring_.selections->RegisterLoadedConfig(content);
    Engine::Log::Info("Element " + configID + " (" + element.record->productReference + ") is being configured");
    return true;
}

void ProjectScene::RestoreElement(const std::string& configID) { tasks_.push_back({true, false, configID, {}}); }

void ProjectScene::ShowCopy(const std::string& copyID, const std::string& originalID) {
    tasks_.push_back({true, false, copyID, originalID});
}

// Finds the handle and the product for an id, among the parked elements first and then in the main
// handle. Both pointers are null when the scene does not hold the element; a parked handle that
// has lost its product comes back with a null product, so callers check both.
std::pair<ElementHandle*, SceneObject*> ProjectScene::Holding(const std::string& configID) const {
    // An empty id would otherwise match a record that has no id yet.
    if (configID.empty()) return {nullptr, nullptr};
    for (const Parked& parked : parked_) {
        if (!parked.record || parked.record->configID != configID) continue;
        auto* handle = parked.handle.Get() ? parked.handle->GetComponent<ElementHandle>() : nullptr;
        return {handle, handle ? handle->activeProduct.Get() : nullptr};
    }
    const ConfigurationData* configuration = wiring_.configuration;
    // The main handle answers only between steps: during a step the active record may already
    // belong to a product that is still loading.
    if (step_ == Step::None && Displayed() && configuration && configuration->activeProduct &&
        configuration->activeProduct->configID == configID)
        return {wiring_.handle, Displayed()};
    return {nullptr, nullptr};
}

bool ProjectScene::SetVisible(const std::string& configID, bool visible) {
    const auto [handle, product] = Holding(configID);
    if (!handle || !product) {
        Engine::Log::Warning("Element " + configID + " not " + (visible ? "shown" : "hidden") + ": the scene does not hold it");
        return false;
    }
    auto* toggle = handle->GetObject()->GetComponent<Configurator::ToggleElementVisibility>();
    if (!toggle) toggle = handle->GetObject()->AddComponent<Configurator::ToggleElementVisibility>();
    toggle->eh = handle;
    // Filled in again on each call, because the main handle carries different products over time
    // and its toggle would otherwise keep the name of an earlier one.
    toggle->goNames = {product->name};
    toggle->elementIDs.clear();
    toggle->ToggleVisibility(visible);
    // Another object of the product's name below the handle must not stand for it.
    if (product->activeSelf() != visible) product->SetActive(visible);
    Engine::Log::Info("Element " + configID + (visible ? " shown" : " hidden"));
    return true;
}

std::optional<bool> ProjectScene::IsVisible(const std::string& configID) const {
    const auto [handle, product] = Holding(configID);
    // No value means that the scene does not hold the element, which callers must keep apart from
    // false, a product that is there but hidden.
    if (!product) return std::nullopt;
    return product->activeSelf();
}

// Works out where a clone goes: the original's turns and scale, with its position shifted to a
// free spot beside it. Only parked elements are searched for the original. There is no result when
// it is not among them or draws nothing, since the shift is worked out from its drawn box.
std::optional<SceneData> ProjectScene::CopyPlacement(const std::string& originalID) const {
    // The products' own boxes: a handle made this frame still shows its gizmos, which are wider.
    auto productBox = [](const SceneObject* handleObject) -> std::optional<Engine::Bounds> {
        const auto* carrier = handleObject ? handleObject->GetComponent<ElementHandle>() : nullptr;
        const SceneObject* product = carrier ? carrier->activeProduct.Get() : nullptr;
        return product ? DrawnBounds(*product) : std::nullopt;
    };
    const Parked* original = nullptr;
    for (const Parked& parked : parked_)
        if (parked.record && parked.record->configID == originalID) original = &parked;
    auto* handle = original && original->handle.Get() ? original->handle->GetComponent<ElementHandle>() : nullptr;
    const auto box = handle ? productBox(original->handle.Get()) : std::nullopt;
    if (!box) return std::nullopt;
    std::vector<Engine::Bounds> others;
    for (const Parked& parked : parked_)
        if (&parked != original)
            if (const auto bounds = productBox(parked.handle.Get())) others.push_back(*bounds);
    for (const auto& shown : configurationsShown_)
        if (const auto bounds = productBox(shown.Get())) others.push_back(*bounds);
    const Vector3 shift = Configurator::SpotBeside(*box, others, kGap);
    SceneData data = handle->GetSceneData();
    // The handles of the project hang under parents that are not turned: a shift in the world is
    // the same shift of the handle.
    data.pos = handle->GetObject()->GetLocalPosition() + shift;
    data.isVisible = true;
    return data;
}

// Brings the scene in line with the saved list. Parked elements whose id has gone are dropped at
// any time, but the configured one only between steps, as the active record can be ahead of the
// product on show while a step runs.
void ProjectScene::DropDeleted() {
    const ElementManager* elements = ElementManager::instance;
    if (!elements) return;
    auto held = [elements](const std::string& id) {
        if (IsNewId(id)) return true;
        for (const ModifiedElement& element : elements->savedElements.elementList)
            if (element.configID == id) return true;
        return false;
    };
    for (auto it = parked_.begin(); it != parked_.end();) {
        if (it->record && !held(it->record->configID)) {
            Engine::Log::Info("Element " + it->record->configID + " leaves the scene: the project no longer holds it");
            if (SceneObject* handle = it->handle.Get()) Retire(*handle);
            it = parked_.erase(it);
        } else {
            ++it;
        }
    }
    ConfigurationData* configuration = wiring_.configuration;
    if (step_ == Step::None && configuration && configuration->activeProduct && !held(configuration->activeProduct->configID)) {
        Engine::Log::Info("Element " + configuration->activeProduct->configID + " leaves the scene: the project no longer holds it");
        if (SceneObject* shown = Displayed()) Retire(*shown);
        ContentManager::displayedContent = nullptr;
        mainPlaced_.reset();
        // The selections are handed no product, because the one they had registered has just been
        // retired.
        if (wiring_.selections) wiring_.selections->RegisterLoadedConfig(nullptr);
        configuration->ClearActiveProduct();
    }
}

void ProjectScene::Update() {
            // Notes the record being worked on while nothing runs. LoadElement can replace the
            // active record, and this copy is what EditElement and the listener in Start put back.
            if (step_ == Step::None && wiring_.configuration) current_ = wiring_.configuration->activeProduct;
    if (step_ == Step::None) {
        // A task waits until the loader's queue is empty, because ProductShown could not tell a
        // product asked for earlier from the one the task is waiting for.
        if (tasks_.empty() || (wiring_.products && wiring_.products->IsLoading())) return;
        const Task task = tasks_.front();
        tasks_.pop_front();
        StartTask(task);
        return;
    }
    if (loadNext_) {
        // Cleared before the call, so that a flag set again while LoadNext runs is kept for the
        // following frame.
        loadNext_ = false;
        LoadNext();
        return;
    }
    if (step_ == Step::Configuring) {
        // A description that is missing, does not read or builds nothing shows nothing.
        configuringFor_ += Engine::Time::deltaTime();
        const bool fetching = Engine::Fetcher::Shared().PendingCount() > 0 || ::Download::activeRequest || !::Download::requestQueue.empty();
        // A product built is announced a moment later (ConfigurationBuilt).
        const bool built = configurations_->lastProduct.Get() && configurations_->lastProduct.Get() != configurationBefore_.Get();
        // The half second counts from the start of the step and gives LoadFromXML time to ask for
        // its files. At 0.3 s an idle fetcher proves nothing yet; at 0.6 s it is taken to mean
        // that nothing will be built.
        if (!fetching && !built && configuringFor_ > 0.5f) {
            Engine::Log::Warning("Configuration " + expected_ + " not shown: nothing was built from it");
            Finish();
        }
        return;
    }
    // A product the loader gave up on is never shown.
    if (loadAsked_ && !shown_ && wiring_.products && !wiring_.products->IsLoading()) {
        // The loader removes a keyword from its queue even when the load fails, so an empty queue
        // with `shown_` still false means failure. Clearing `loadAsked_` keeps the warning to one
        // frame. A restore goes on with its next element, while an add ends here.
        loadAsked_ = false;
        Engine::Log::Warning("Element " + expected_ + " not " + (step_ == Step::Adding ? "added" : "restored") +
                             ": its product could not be loaded; its record is kept as it was");
        if (step_ == Step::Restoring) LoadNext();
        else Finish();
    }
}

// Sets the step for the kind of task and asks for the load; Update and the callbacks do the rest.
// Restoring a project without elements leaves the step at None, so the next task can start in the
// following frame.
void ProjectScene::StartTask(const Task& task) {
    ElementManager* elements = ElementManager::instance;
    if (task.configuration) {
        step_ = Step::Configuring;
        expected_ = task.keyword;
        configuringFor_ = 0.0f;
        // The last product built may still be that of an earlier configuration. Update takes only
        // a product different from this one as the result of the step.
        configurationBefore_ = configurations_->lastProduct.Get();
        configurations_->LoadFromXML(task.keyword);
        return;
    }
    if (!task.restore) {
        // Parking comes first because it reads both the main handle's placement and the active
        // record. The reset below wipes the one, and LoadElement replaces the other.
        if (Displayed() && wiring_.configuration && wiring_.configuration->activeProduct) Park();
        ResetMainPlacement();
        step_ = Step::Adding;
        expected_ = task.keyword;
        // Both flags are set before the load is asked for: ProductShown and the check for failed
        // loads in Update read them to tell whether this task's product is still awaited.
        shown_ = false;
        loadAsked_ = true;
        // A new element: its record is set up and its product loaded (onLoad).
        if (elements) elements->LoadElement(task.keyword);
        else if (wiring_.products) wiring_.products->Load(task.keyword);
        return;
    }
    toRestore_.clear();
    copyOf_ = task.copyOf;
    if (!task.keyword.empty()) {
        // One element, beside those in the scene.
        toRestore_.push_back(task.keyword);
        step_ = Step::Restoring;
        LoadNext();
        return;
    }
    if (!elements || elements->savedElements.elementList.empty()) {
        Engine::Log::Info("Project " + (elements ? elements->elementDirectory : std::string()) + " has no element to restore");
        return;
    }
    ClearScene();
    // The ids are copied out because the restore runs over several frames, during which the saved
    // list itself can change.
    for (const ModifiedElement& element : elements->savedElements.elementList) toRestore_.push_back(element.configID);
    Engine::Log::Info("Restoring " + std::to_string(toRestore_.size()) + " elements of project " + elements->elementDirectory);
    step_ = Step::Restoring;
    LoadNext();
}

// Decides from the step whose product has arrived. A restore that is waiting takes it first, then
// an add; with neither, it is a product to configure under its own keyword.
void ProjectScene::ProductShown(SceneObject& content) {
    ConfigurationData* configuration = wiring_.configuration;
    const std::string keyword = ContentManager::activeProduct ? ContentManager::activeProduct->code.id : std::string();
    const bool first = !showcaseSeen_;
    // Set ahead of the early returns, so the showcase can only be recognised in the very first
    // product shown, even when that one belongs to a task.
    showcaseSeen_ = true;
    if (step_ == Step::Restoring && loadAsked_ && !shown_) {
        RestoredShown(content);
        return;
    }
    // The saved placement belonged to the product before. If it were kept and the handle had not
    // moved, SceneOf would give it to this one.
    mainPlaced_.reset();
    if (step_ == Step::Adding && !shown_) {
        shown_ = true;
        loadAsked_ = false;
        // The product gets its place before KeepAdded saves the project, so the file holds the
        // position beside the others and not the start place.
        PlaceBesideOthers(content);
        Finish();
        KeepAdded();
        return;
    }
    // Any other product shown (by keyword) is a new product to configure: only its record is set
    // up, the product is already there.
    if (configuration && (!configuration->activeProduct || configuration->activeProduct->productReference != keyword))
        configuration->SetupConfig(*ElementManager::ParseGuid(std::string(XProject::kEmptyGuid)), keyword);
    // The first product shown, when it is the showcase, is known as such until another replaces it.
    if (first) {
        if (!wiring_.showcase.empty() && keyword == wiring_.showcase) showcase_ = &content;
        // Shown late, into a project opened meanwhile.
        if (showcase_ && ElementManager::instance && ElementManager::instance->IsOpen()) {
            DropShowcase();
            return;
        }
    }
    if (!parked_.empty()) FrameAll();
}

// Acts only while the object on show is still the very one noted as the showcase and no step is
// running. A product loaded in its place since then is left alone.
void ProjectScene::DropShowcase() {
    SceneObject* shown = Displayed();
    ConfigurationData* configuration = wiring_.configuration;
    if (!shown || shown != showcase_.Get() || step_ != Step::None) return;
    Engine::Log::Info("The product shown at start (" + wiring_.showcase + ") stays out of the project");
    showcase_ = nullptr;
    Retire(*shown);
    ContentManager::displayedContent = nullptr;
    mainPlaced_.reset();
    if (wiring_.selections) wiring_.selections->RegisterLoadedConfig(nullptr);
    if (configuration) configuration->ClearActiveProduct();
}

void ProjectScene::ConfigurationBuilt(SceneObject* product) {
    if (!product) return;
    // Shown in a handle of its own, beside the others.
    ElementHandle* handle = Configurator::HandleTemplate::Build(product->name, kHandleSize, wiring_.anchor);
    handle->Initialize();
    handle->GetObject()->SetLocalPosition(mainStart_);
    // The world place is not kept: the product takes on that of its new handle, which stands at
    // the main handle's start place until it is shifted below.
    if (handle->element) product->SetParent(handle->element.Get(), false);
    handle->activeProduct = product;
    std::optional<Engine::Bounds> others;
    auto add = [&others](const SceneObject* object) {
        if (const auto bounds = object ? DrawnBounds(*object) : std::nullopt) {
            if (others) others->Encapsulate(*bounds);
            else others = bounds;
        }
    };
    for (const Parked& parked : parked_) add(parked.handle.Get());
    for (const auto& shown : configurationsShown_) add(shown.Get());
    add(Displayed());
    const auto own = DrawnBounds(*product);
    if (others && own) {
        Vector3 position = handle->GetObject()->GetLocalPosition();
        // With the others ending at x = 5 and the new box starting at x = -1.75, the handle moves
        // by 6.75 plus kGap, which leaves exactly kGap between the two boxes.
        position.x += others->GetMax().x + kGap - own->GetMin().x;
        if (std::isfinite(position.x)) handle->GetObject()->SetLocalPosition(position);
    }
    // Listed only now: any earlier and the new product would have been counted among the others
    // and moved to stand beside itself.
    configurationsShown_.push_back(handle->GetObject());
    Engine::Log::Info("Configuration " + configurations_->loadedConfig + " shown: " + product->name);
    // A build can also be announced while another step is running, and it must not end that step.
    if (step_ == Step::Configuring) Finish();
}

// Ends whichever step is running and resets the values it worked with, so that nothing of it
// reaches the next task. The kind of step is noted first, because the count logged at the end is
// for restores alone.
void ProjectScene::Finish() {
    const bool restoring = step_ == Step::Restoring;
    if (wiring_.configuration) current_ = wiring_.configuration->activeProduct;
    step_ = Step::None;
    copyOf_.clear();
    copySpot_.reset();
    loadAsked_ = false;
    loadNext_ = false;
    expected_.clear();
    if (SceneObject* restorer = restorer_.Get()) Engine::Destroy(restorer);
    restorer_ = nullptr;
    FrameAll();
    if (restoring) Engine::Log::Info("Project restored: " + std::to_string(parked_.size() + (Displayed() ? 1 : 0)) + " elements in the scene");
}

// Moves the configured product out of the main handle into a new handle of its own, together with
// its record. Without a main handle, a product or a record it does nothing. Afterwards no product
// is on show and no record is active, but the main handle still stands where it was, so callers
// must place it anew.
void ProjectScene::Park() {
    ElementHandle* main = wiring_.handle;
    SceneObject* content = Displayed();
    ConfigurationData* configuration = wiring_.configuration;
    if (!main || !content || !configuration || !configuration->activeProduct) return;
    const auto record = configuration->activeProduct;
    // With two elements parked, an unsaved product becomes "Element 3"; SaveProject renames the
    // handle once the record has an id.
    const std::string name = IsNewId(record->configID) ? "Element " + std::to_string(parked_.size() + 1) : record->configID;
    SceneObject* holder = parkedHolder_.Get() ? parkedHolder_.Get() : wiring_.anchor;
    ElementHandle* handle = Configurator::HandleTemplate::Build(name, kHandleSize, holder);
    handle->Initialize();
    // The same placement as the main handle, then the content moves over keeping its place.
    handle->GetObject()->SetLocalPosition(main->GetObject()->GetLocalPosition());
    if (handle->refX && main->refX) handle->refX->SetLocalRotation(main->refX->GetLocalRotation());
    if (handle->refY && main->refY) handle->refY->SetLocalRotation(main->refY->GetLocalRotation());
    if (handle->refZ && main->refZ) handle->refZ->SetLocalRotation(main->refZ->GetLocalRotation());
    if (handle->element && main->element) handle->element->SetLocalScale(main->element->GetLocalScale());
    if (handle->element) content->SetParent(handle->element.Get(), true);
    RestsWhereItIs(*content);
    handle->activeProduct = content;
    ContentManager::displayedContent = nullptr;
    Parked parked{handle->GetObject(), record, std::nullopt};
    // A product without a saved placement leaves `placed` empty, and SceneOf then reads its handle
    // at each save.
    if (mainPlaced_) parked.placed = Capture(*handle, mainPlaced_->data);
    mainPlaced_.reset();
    parked_.push_back(std::move(parked));
    configuration->ClearActiveProduct();
    Engine::Log::Info("Element " + name + " (" + record->productReference + ") stays in the scene");
}

void ProjectScene::ClearScene() {
    // The products leave their handles first (each handle destroys the one it carried).
    if (SceneObject* holder = parkedHolder_.Get())
        if (auto* unload = holder->GetComponent<Configurator::UnloadChildElements>()) unload->UnloadElements();
    for (Parked& parked : parked_)
        if (SceneObject* handle = parked.handle.Get()) Retire(*handle);
    parked_.clear();
    for (const auto& shown : configurationsShown_)
        if (SceneObject* handle = shown.Get()) Retire(*handle);
    configurationsShown_.clear();
    // Restorers left over from the elements cleared here are destroyed with them, so that none
    // goes on working for a product that has been retired.
    for (const auto& element : replaying_)
        if (SceneObject* restorer = element->restorer.Get()) Engine::Destroy(restorer);
    replaying_.clear();
    if (SceneObject* shown = Displayed()) Retire(*shown);
    ContentManager::displayedContent = nullptr;
    mainPlaced_.reset();
    if (wiring_.selections) wiring_.selections->RegisterLoadedConfig(nullptr);
    if (wiring_.configuration) wiring_.configuration->ClearActiveProduct();
}

// Puts the main handle back at its start place, unturned and at scale one, so that the next
// product does not inherit the placement of the one parked before it.
void ProjectScene::ResetMainPlacement() {
    ElementHandle* main = wiring_.handle;
    if (!main) return;
    main->GetObject()->SetLocalPosition(mainStart_);
    for (SceneObject* pivot : {main->refX.Get(), main->refY.Get(), main->refZ.Get()})
        if (pivot) pivot->SetLocalRotation(Quaternion::Identity());
    if (SceneObject* container = main->element.Get()) container->SetLocalScale(Vector3::one());
    mainPlaced_.reset();
}

// Pairs saved scene data with what the handle reads at this moment. SceneOf later compares the
// same fields to tell whether the element has been moved since.
ProjectScene::Placement ProjectScene::Capture(ElementHandle& handle, const SceneData& data) {
    Placement placed;
    placed.data = data;
    placed.position = handle.GetObject()->GetLocalPosition();
    if (handle.refX) placed.x = handle.refX->GetLocalRotation();
    if (handle.refY) placed.y = handle.refY->GetLocalRotation();
    if (handle.refZ) placed.z = handle.refZ->GetLocalRotation();
    // With the mirror of a reversed opening, which the record keeps in the sign of x.
    placed.scale = handle.GetSceneData().scale;
    return placed;
}

// Gives the scene data to save. An element that was not moved gets back exactly the data it was
// loaded with: an angle stored as 30 might read back as 30.000002, and without this each load and
// save could shift the values a little further.
SceneData ProjectScene::SceneOf(ElementHandle& handle, const std::optional<Placement>& placed) const {
    SceneData data = handle.GetSceneData();
    if (placed) {
        const Placement now = Capture(handle, placed->data);
        const bool unmoved = Same(now.position, placed->position) && Same(now.x, placed->x) && Same(now.y, placed->y) &&
                             Same(now.z, placed->z) && Same(now.scale, placed->scale);
        // Angles read back from a turn differ from the ones written in their last bits.
        if (unmoved) data = placed->data;
    }
    return data;
}

// Writes placement and visibility of each product in the scene to its record, registers the
// records and then saves the file once. Returns how many were stored. Saved elements that have no
// product in the scene are not touched by the loop.
std::size_t ProjectScene::SaveProject() {
    ElementManager* elements = ElementManager::instance;
    if (!elements) return 0;
    std::size_t count = 0;
    auto store = [&](ModifiedElement& record, ElementHandle& handle, const std::optional<Placement>& placed, const SceneObject& content) {
        SceneData data = SceneOf(handle, placed);
        data.isVisible = content.activeSelf();
        record.scene = data;
        // The id that comes back is kept in the record, so a product saved for the first time is
        // known by it from then on.
        record.configID = elements->savedElements.RegisterElement(record);
        ++count;
    };
    for (Parked& parked : parked_) {
        SceneObject* object = parked.handle.Get();
        auto* handle = object ? object->GetComponent<ElementHandle>() : nullptr;
        SceneObject* content = handle ? handle->activeProduct.Get() : nullptr;
        if (!handle || !content || !parked.record) continue;
        store(*parked.record, *handle, parked.placed, *content);
        object->name = parked.record->configID;
    }
    ConfigurationData* configuration = wiring_.configuration;
    if (SceneObject* content = Displayed(); content && configuration && configuration->activeProduct && wiring_.handle) {
        store(*configuration->activeProduct, *wiring_.handle, mainPlaced_, *content);
        // The product being configured is the one the element commands name by default.
        elements->lastLoadedElement = configuration->activeProduct->configID;
    }
    elements->SaveToDisk();
    elements->UpdateAvailableElements();
    return count;
}

// Without an open project the added product simply stays in the scene. A failed write is logged
// and goes no further, because this runs inside the loader's callback, which is called outside the
// loader's own try block.
void ProjectScene::KeepAdded() {
    ElementManager* elements = ElementManager::instance;
    if (!elements || !elements->IsOpen()) return;
    try {
        const std::size_t count = SaveProject();
        Engine::Log::Info("Product added to project " + elements->elementDirectory + ": " + std::to_string(count) + " elements saved");
    } catch (const std::exception& error) {
        Engine::Log::Error("The product added was not written to the project: " + std::string(error.what()));
    }
}

// Moves the main handle and not the content, so the product keeps its place within the handle.
// With nothing parked it does nothing, and a first product stays at the start place.
void ProjectScene::PlaceBesideOthers(SceneObject& content) {
    ElementHandle* main = wiring_.handle;
    if (!main || parked_.empty()) return;
    std::optional<Engine::Bounds> others;
    for (const Parked& parked : parked_)
        if (const SceneObject* handle = parked.handle.Get())
            if (const auto bounds = DrawnBounds(*handle)) {
                if (others) others->Encapsulate(*bounds);
                else others = bounds;
            }
    const auto own = DrawnBounds(content);
    if (!others || !own) return;
    const float shift = others->GetMax().x + kGap - own->GetMin().x;
    // A box with an infinite or undefined edge would give a shift that puts the handle, and every
    // box measured from it later, out of reach.
    if (!std::isfinite(shift)) return;
    Vector3 position = main->GetObject()->GetLocalPosition();
    position.x += shift;
    main->GetObject()->SetLocalPosition(position);
}

// Fits the orbit camera to one box around everything drawn: parked elements, configurations and
// the configured product. Hidden products do not count, and with nothing drawn the camera stays as
// it is.
void ProjectScene::FrameAll() {
    if (!wiring_.orbit || !wiring_.camera) return;
    std::optional<Engine::Bounds> all;
    auto add = [&all](const SceneObject* object) {
        if (!object) return;
        if (const auto bounds = DrawnBounds(*object)) {
            if (all) all->Encapsulate(*bounds);
            else all = bounds;
        }
    };
    for (const Parked& parked : parked_) add(parked.handle.Get());
    for (const auto& shown : configurationsShown_) add(shown.Get());
    add(Displayed());
    if (all) wiring_.orbit->Frame(*all, wiring_.camera->fieldOfView, wiring_.camera->GetAspect(), Look::kFramingMargin);
}

}  // namespace App
