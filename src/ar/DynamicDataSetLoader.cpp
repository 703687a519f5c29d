/*
 * Hands a dataset path to the tracking engine and prepares the targets that come out of it.
 * OnEnable sets instance if there is none, and Register leaves LoadDataSet with the engine as its
 * started callback. That callback is static, so it works from static state: dataSetName is what is
 * wanted, instance leads to trackerParent, and loadedDataset with loadedInto records what is in
 * place. OnEnable compares the wanted path and the running engine with that record to decide
 * whether to register at all.
 */
#include "ar/DynamicDataSetLoader.h"

#include <cstdio>

#include "ar/DynamicTrackableEventHandler.h"
#include "io/StreamingAssetsExtractor.h"
#include "platform/core/Log.h"
#include "platform/tracking/TrackableBehaviour.h"
#include "platform/tracking/TrackingEngine.h"

namespace Quorvel::AR {

using Engine::Log::Error;
using Engine::Log::Info;
using Engine::Tracking::TrackingEngine;

DynamicDataSetLoader* DynamicDataSetLoader::instance = nullptr;
std::string DynamicDataSetLoader::dataSetName;
bool DynamicDataSetLoader::registered = false;
std::string DynamicDataSetLoader::loadedDataset;
bool DynamicDataSetLoader::loop = false;

namespace {
// The engine that holds loadedDataset: an engine made later (the AR view opened again) starts
// without any dataset, so the last path must be loaded into it afresh.
Engine::Ref<TrackingEngine> loadedInto;
}  // namespace

namespace {
std::string SizeText(const Engine::Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return text;
}
}  // namespace

// Reached from both OnEnable and Start. The first test makes the second call do nothing, so a
// dataset chosen in between is not replaced by the default path.
void DynamicDataSetLoader::StartItself() {
    if (instance == this) return;
    instance = this;
    if (!defaultDatasetPath.empty()) {
        dataSetName = StreamingAssetsExtractor::ApplyPathConstants(defaultDatasetPath);
        Info(dataSetName);
    }
}

void DynamicDataSetLoader::Start() { StartItself(); }

void DynamicDataSetLoader::OnDestroy() {
    // A component that another one has replaced must not clear its successor's pointer.
    if (instance == this) instance = nullptr;
}

void DynamicDataSetLoader::OnEnable() {
    if (!instance) StartItself();
    // Both must match: with the same path but a new engine, loadedInto differs and the dataset is
    // registered again.
    if (!loadedDataset.empty() && dataSetName == loadedDataset && loadedInto.Get() == TrackingEngine::Instance()) return;
    Register();
}

void DynamicDataSetLoader::Register() {
    TrackingEngine* engine = TrackingEngine::Instance();
    if (!engine) {
        Error("No tracking engine in the scene: the dataset cannot be loaded");
        return;
    }
    registered = true;
    engine->RegisterStartedCallback(&DynamicDataSetLoader::LoadDataSet);
}

void DynamicDataSetLoader::LoadDataSet() {
    TrackingEngine* engine = TrackingEngine::Instance();
    if (!engine) return;
    Info("Loading dataset: " + dataSetName);
    auto& tracker = engine->GetImageTracker();
    Info(tracker.Describe());
    auto dataSet = tracker.CreateDataSet();
    Info(dataSetName);
    if (!dataSet->Load(dataSetName)) {
        Error("<color=yellow>Failed to load dataset: '" + dataSetName + "'</color>");
        // Returning here leaves the tracker running as it was and the record unchanged, so the
        // next OnEnable registers again.
        return;
    }
    // The tracker is stopped while the dataset is activated, and started again even if activation
    // failed.
    tracker.Stop();
    if (!tracker.ActivateDataSet(dataSet)) Error("<color=yellow>Failed to Activate DataSet: " + dataSetName + "</color>");
    if (!tracker.Start()) Error("<color=yellow>Tracker Failed to Start.</color>");

    Engine::SceneObject* parent = instance ? instance->trackerParent.Get() : nullptr;
    int counter = 0;
    for (auto* trackable : engine->GetTrackables()) {
        Engine::SceneObject* object = trackable->GetObject();
        // Targets just created still bear the engine's placeholder name. The renaming below takes
        // them out of this test, so a later load does not set them up twice.
        if (object->name != Engine::Tracking::ImageTargetTracker::kNewTargetName) continue;
        object->SetParent(parent, false);
        object->SetLocalPositionAndRotation(Engine::Vector3(0, 0, 0), Engine::Quaternion::Identity());
        ++counter;
        // The counter restarts with each load; the first target, if called "Cars", becomes
        // "1:DynamicImageTarget-Cars".
        object->name = std::to_string(counter) + ":DynamicImageTarget-" + trackable->TrackableName();
        object->AddComponent<DynamicTrackableEventHandler>();
        object->AddComponent<Engine::Tracking::HidePictureBehaviour>();
        Info("Size: " + SizeText(trackable->GetSize()));
    }
    loadedDataset = dataSetName;
    loadedInto = Engine::Ref<TrackingEngine>(engine);
}

}  // namespace Quorvel::AR
