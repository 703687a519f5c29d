#include "ar/ModelLoader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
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
    loadedModelsList.clear();
}

void ModelLoader::LoadModel(SceneObject* trackerObj, const std::string& trackerName) {
    Engine::Log::Info("looking up model for tracker " + trackerName + " - " + NameOf(trackerObj));
    ModelLoader* self = instance;
    if (!self || !trackerObj) return;
    if (!self->trackerModels.HasID(trackerName)) return;
    const std::string loadID = self->trackerModels.GetLoadID();
    Engine::Log::Info("LoadID is " + loadID);
    for (const auto& model : self->loadedModelsList) {
        SceneObject* m = model.Get();
        if (!m || m->name != loadID) continue;
        Engine::Log::Info("Model is preloaded - Repositionning model: " + loadID);
        if (m->GetParent() != trackerObj) self->Initialize3D(m, trackerObj);
        return;
    }
    if (loadID.empty()) return;
    switch (self->trackerModels.GetLoadSource()) {
        case TrackerModelSource::Configuration:
            Engine::Log::Info("Loading config: " + loadID);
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
        case TrackerModelSource::PreLoaded:
        case TrackerModelSource::None: break;
    }
}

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

void ModelLoader::Initialize3D(SceneObject* model, SceneObject* parent) {
    Engine::Log::Warning("Initializing " + NameOf(model) + " > " + NameOf(parent));
    if (!model) return;
    // Shown on a print, the model is not edited: its element properties stay off.
    for (auto* properties : model->GetComponentsInChildren<Configuration::ElementProperties>(true))
        properties->SetEnabled(false);
    model->SetParent(parent, false);
    model->SetLocalPositionAndRotation(Engine::Vector3(0, 0, 0), Engine::Quaternion::Identity());
    model->SetLocalScale(Engine::Vector3(kModelScale, kModelScale, kModelScale));
    model->SetActive(true);
    const bool listed = std::any_of(loadedModelsList.begin(), loadedModelsList.end(),
                                    [model](const Engine::Ref<SceneObject>& m) { return m.Get() == model; });
    if (!listed) loadedModelsList.emplace_back(model);
}

}  // namespace Quorvel::AR
