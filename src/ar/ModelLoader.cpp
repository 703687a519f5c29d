/*
 * Maps a found target's name to a model and places that model on the target. LoadModel looks the
 * name up in trackerModels, reuses a listed model that bears the load ID, and otherwise builds one
 * from a resource or asks for a configuration through onNewModel. The configuration way is
 * finished by its receiver: SetLoadedModel takes the result and Initialize3D places it, using the
 * target and ID kept in trackerTransform and lastLoadID. All placing ends in the Initialize3D that
 * takes a model and a parent.
 */
#include "ar/ModelLoader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/tracking/TrackableBehaviour.h"
#include "product/ElementProperties.h"
#include "product/TemplateLoader.h"

namespace Quorvel::AR {

using Engine::SceneObject;

ModelLoader* ModelLoader::instance = nullptr;
Engine::Ref<SceneObject> ModelLoader::trackerTransform;
std::string ModelLoader::lastLoadID;
Engine::Ref<SceneObject> ModelLoader::lastModel;

namespace {
std::string NameOf(const SceneObject* o) { return o ? o->name : std::string("null"); }
}  // namespace

const char* ModelLoader::SourceName(TrackerModelSource source) {
    switch (source) {
        case TrackerModelSource::Resource: return "Resource";
        case TrackerModelSource::PreLoaded: return "PreLoaded";
        case TrackerModelSource::Configuration: return "Configuration";
        case TrackerModelSource::None: break;
    }
    return "None";
}

// Besides answering, this sets the entry that GetLoadID and GetLoadSource read, so it must be
// called before them. The first of several equal ids wins. A miss clears the entry, so that the
// getters give "" and None instead of an earlier target's values.
bool ModelLoader::TrackerModels::HasID(const std::string& id) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i].id == id) {
            lastRequestData = data[i];
            lastID = int(i);
            return true;
        }
    }
    lastRequestData.reset();
    lastID = -1;
    return false;
}

std::string ModelLoader::TrackerModels::GetLoadID() const { return lastRequestData ? lastRequestData->loadID : ""; }

ModelLoader::TrackerModelSource ModelLoader::TrackerModels::GetLoadSource() const {
    const TrackerModelSource source = lastRequestData ? lastRequestData->source : TrackerModelSource::None;
    Engine::Log::Info(std::string("LoadSource is ") + SourceName(source));
    return source;
}

void ModelLoader::Start() { instance = this; }

void ModelLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ModelLoader::OnDisable() {
    for (const auto& model : loadedModelsList)
        if (SceneObject* m = model.Get()) Engine::Destroy(m);
    // The list goes with its models, so the next LoadModel finds nothing to reuse and loads
    // afresh.
    loadedModelsList.clear();
}

void ModelLoader::LoadModel(SceneObject* trackerObj, const std::string& trackerName) {
    Engine::Log::Info("looking up model for tracker " + trackerName + " - " + NameOf(trackerObj));
    ModelLoader* self = instance;
    if (!self || !trackerObj) return;
    if (!self->trackerModels.HasID(trackerName)) return;
    const std::string loadID = self->trackerModels.GetLoadID();
    Engine::Log::Info("LoadID is " + loadID);
    // Models are matched by object name, which is why each new model is named after its load ID.
    // Targets that share an ID share one model: if "A" and "B" both ask for "Chair", finding B
    // takes the chair from A.
    for (const auto& model : self->loadedModelsList) {
        SceneObject* m = model.Get();
        if (!m || m->name != loadID) continue;
        Engine::Log::Info("Model is preloaded - Repositionning model: " + loadID);
        // A target found again while it holds the model needs no new placing.
        if (m->GetParent() != trackerObj) self->Initialize3D(m, trackerObj);
        return;
    }
    if (loadID.empty()) return;
    switch (self->trackerModels.GetLoadSource()) {
        case TrackerModelSource::Configuration:
            Engine::Log::Info("Loading config: " + loadID);
            // Target and ID are stored before the event goes out, since a listener may call
            // SetLoadedModel and Initialize3D from within it.
            trackerTransform = trackerObj;
            lastLoadID = loadID;
            self->onNewModel.Invoke(loadID);
            break;
        case TrackerModelSource::Resource: {
            Engine::Log::Info("Loading model: " + loadID);
            auto asset = Configuration::TemplateLoader::LoadAsset(loadID);
            if (!asset) break;
            SceneObject* copy = Configuration::TemplateLoader::Build(*asset);
            if (!copy) break;
            copy->name = loadID;
            self->Initialize3D(copy, trackerObj);
            break;
        }
        // A preloaded model can come only from the list searched above; there is nothing to load
        // for it here.
        case TrackerModelSource::PreLoaded:
        case TrackerModelSource::None: break;
    }
}

// The model gets the ID of the latest configuration request, so LoadModel can find it by name once
// it is listed. Listing happens in Initialize3D, which has to follow.
void ModelLoader::SetLoadedModel(SceneObject* model) {
    Engine::Log::Warning("SETTING MODEL: " + NameOf(model));
    if (!model) return;
    model->name = lastLoadID;
    lastModel = model;
}

void ModelLoader::Initialize3D() {
    Engine::Log::Warning("Initialize3D");
    Initialize3D(lastModel.Get(), trackerTransform.Get());
}

void ModelLoader::Initialize3D(SceneObject* model) { Initialize3D(model, trackerTransform.Get()); }

// The largest scale at which the model's x and z sides stay within the target's, less the margin;
// height does not count. A model of 2 by 1 on a target of 0.2 by 0.15 allows 0.1 and 0.15 times
// kFitMargin, and the smaller, 0.1, is taken. A result of 0 means that no fit is possible.
float ModelLoader::FitScale(const Engine::Bounds& modelBounds, const Engine::Vector3& targetSize) {
    const Engine::Vector3 size = modelBounds.GetSize();
    float scale = 0.0f;
    // Only the sides that have a length limit the scale: a flat model still fits by its width.
    for (const auto& [model, print] : {std::pair{size.x, targetSize.x}, std::pair{size.z, targetSize.z}}) {
        // Written as a negated comparison so that NaN is refused as well.
        if (!(print > 0.0f) || !std::isfinite(print)) return 0.0f;
        if (!(model > 1e-6f) || !std::isfinite(model)) continue;
        const float side = kFitMargin * print / model;
        // A scale of 0 means no side has set a limit yet, so the first one is taken as it is.
        scale = scale > 0.0f ? std::min(scale, side) : side;
    }
    return scale;
}

// Measures in the model's own space: each part goes from mesh to world and back through the
// model's inverse matrix, so the place and scale the model has at the moment cancel out. Hidden
// and empty parts are left out, and nothing drawn gives nullopt.
std::optional<Engine::Bounds> ModelLoader::DrawnBounds(const SceneObject& model) {
    std::optional<Engine::Bounds> bounds;
    const Engine::Matrix4x4& toModel = model.GetWorldToLocalMatrix();
    for (const auto* holder : model.GetComponentsInChildren<Engine::MeshHolder>(false)) {
        const auto* renderer = holder->GetObject()->GetComponent<Engine::MeshRendererComponent>();
        const auto& mesh = holder->GetSharedMesh();
        if (!mesh || !renderer || !renderer->IsEnabled() || mesh->GetVertexCount() == 0) continue;
        const Engine::Bounds part = mesh->GetBounds().Transformed(toModel * holder->GetObject()->GetLocalToWorldMatrix());
        // The first part starts the box; starting from a default box could draw in a point that
        // belongs to no part.
        if (bounds) bounds->Encapsulate(part);
        else bounds = part;
    }
    return bounds;
}

void ModelLoader::Initialize3D(SceneObject* model, SceneObject* parent) {
    Engine::Log::Warning("Initializing " + NameOf(model) + " > " + NameOf(parent));
    if (!model) return;
    // Shown on a print, the model is not edited: its element properties stay off.
    for (auto* properties : model->GetComponentsInChildren<Configuration::ElementProperties>(true))
        properties->SetEnabled(false);
    model->SetParent(parent, false);
    model->SetLocalRotation(Engine::Quaternion::Identity());
    float scale = kModelScale;
    Engine::Vector3 offset(0, 0, 0);
    const auto* target = parent ? parent->GetComponent<Engine::Tracking::TrackableBehaviour>() : nullptr;
    // Bounds exist only when target is not null, so the next line may use target whenever it has
    // bounds.
    const std::optional<Engine::Bounds> bounds = fitToTarget && target ? DrawnBounds(*model) : std::nullopt;
    if (const float fit = bounds ? FitScale(*bounds, target->GetSize()) : 0.0f; fit > 0.0f) {
        // The offset is multiplied by the same scale because it is applied outside the model's
        // scaling. With a centre at x = 2 and a fit of 0.1, the centre lands at 0.2 and the offset
        // of -0.2 brings it back to 0.
        scale = fit;
        // The footprint's centre on the print's centre, the lowest point on the print.
        offset = Engine::Vector3(-bounds->center.x, -bounds->GetMin().y, -bounds->center.z) * fit;
        Engine::Log::Info("Fitted " + model->name + " to " + target->TrackableName() + " at scale " + std::to_string(fit));
    } else if (fitToTarget) {
        Engine::Log::Info("No size to fit " + model->name + " to: scale " + std::to_string(kModelScale));
    }
    model->SetLocalPosition(offset);
    model->SetLocalScale(Engine::Vector3(scale, scale, scale));
    // Switched on after placing, so a model that was inactive first shows at its final place and
    // size.
    model->SetActive(true);
    // A model moved to another target comes through here again; it must stay listed once, as
    // LoadModel searches this list and OnDisable destroys what is in it.
    const bool listed = std::any_of(loadedModelsList.begin(), loadedModelsList.end(),
                                    [model](const Engine::Ref<SceneObject>& m) { return m.Get() == model; });
    if (!listed) loadedModelsList.emplace_back(model);
}

}  // namespace Quorvel::AR
