// From dataset to model: the dataset chosen is loaded once the engine has started, its target
// objects are named, placed and given handlers; a found target shows its model at scale 0.2, a
// lost one hides it, and one model per load id moves to the target found last.
#include <gtest/gtest.h>

#include "ArTestScene.h"
#include "ar/DynamicDataSetLoader.h"
#include "ar/DynamicTrackableEventHandler.h"
#include "ar/DynamicTrackableTracker.h"
#include "ar/ModelLoader.h"
#include "platform/core/Log.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/tracking/TrackableBehaviour.h"
#include "platform/ui/Text.h"

using namespace Quorvel::AR;
using Engine::Tracking::TrackableBehaviour;
using Engine::Tracking::TrackingStatus;

namespace {

// Fixture with the model loader, the in-view list and the dataset loader on one inactive logic
// object, so that a test can choose its dataset before any of them is activated. The listener set
// up in the constructor plays the part of the product builder.
class ModelsOnTargets : public ArTest::ArTestScene {
protected:
    ModelsOnTargets() {
        targets = Engine::CreateObject("Targets");
        Engine::SceneObject* logic = Engine::CreateObject("ARLogic");
        // Inactive while the components are added and their fields filled in; the tests activate
        // it, mostly through Start(), once dataSetName is set.
        logic->SetActive(false);
        models = logic->AddComponent<ModelLoader>();
        // gate_a and gate_b carry the same load id, which is what makes them share one model.
        // gate_c has a record whose Resource load yields no model.
        models->trackerModels.data = {{"gate_a", ModelLoader::TrackerModelSource::Configuration, "PortailBrisol"},
                                      {"gate_b", ModelLoader::TrackerModelSource::Configuration, "PortailBrisol"},
                                      {"gate_c", ModelLoader::TrackerModelSource::Resource, "NoSuchTemplate"}};
        // The prebuilt-configuration loader: builds the product, then hands it back.
        models->onNewModel.AddListener([this](std::string loadID) {
            // Counted so that the tests can tell a reused model from one built again.
            ++builds;
            Engine::SceneObject* product = Engine::CreateObject("product " + loadID);
            // The renderer sits on a child, as something that can be hidden; the lost-target test
            // watches its enabled flag.
            Engine::CreateObject("panel", product)->AddComponent<Engine::MeshRendererComponent>();
            // Initialize3D() gets no argument here, so the product must have been handed over
            // first.
            models->SetLoadedModel(product);
            models->Initialize3D();
        });
        inView = logic->AddComponent<DynamicTrackableTracker>();
        list = Engine::CreateObject("list")->AddComponent<Engine::Text>();
        inView->trackableList = list;
        // Points to the current engine object; a test that replaces the engine has to set it
        // again.
        inView->trackingEngineObject = engineObject;
        loader = logic->AddComponent<DynamicDataSetLoader>();
        // The target objects are expected as children of this object, in dataset order.
        loader->trackerParent = targets;
    }

    // Searches the engine's present trackables, so the result is null until a dataset holding that
    // name is loaded.
    TrackableBehaviour* Target(const std::string& name) {
        for (auto* t : engine->GetTrackables())
            if (t->TrackableName() == name) return t;
        return nullptr;
    }

    // Writes a dataset with one target per name and selects it before activating the loader, which
    // takes its path from the static dataSetName. The two frames leave time for the engine to
    // start and the targets to be made.
    void Start(const std::vector<std::string>& names) {
        DynamicDataSetLoader::dataSetName = MakeDataset(Persistent() / "sdcard" / "sets" / "gates", names);
        loader->GetObject()->SetActive(true);
        Frames(2);
    }

    Engine::SceneObject* targets = nullptr;
    ModelLoader* models = nullptr;
    DynamicTrackableTracker* inView = nullptr;
    Engine::Text* list = nullptr;
    DynamicDataSetLoader* loader = nullptr;
    // Number of products requested through onNewModel in this test; finding a target whose model
    // exists must leave it unchanged.
    int builds = 0;
};

TEST_F(ModelsOnTargets, TargetObjectsAreNumberedNamedPlacedAndHandled) {
    Engine::Log::Capture log;
    Start({"gate_a", "gate_b"});
    EXPECT_TRUE(DynamicDataSetLoader::registered);
    EXPECT_EQ(DynamicDataSetLoader::loadedDataset, DynamicDataSetLoader::dataSetName);
    ASSERT_EQ(targets->GetChildCount(), 2);
    EXPECT_EQ(targets->GetChild(0)->name, "1:DynamicImageTarget-gate_a");
    EXPECT_EQ(targets->GetChild(1)->name, "2:DynamicImageTarget-gate_b");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(targets->GetChild(i)->GetComponent<DynamicTrackableEventHandler>());
        EXPECT_TRUE(targets->GetChild(i)->GetComponent<Engine::Tracking::HidePictureBehaviour>());
    }
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "Loading dataset: " + DynamicDataSetLoader::dataSetName));
    // Each target logs its size once, so two targets give two lines. The middle value is zero
    // because a print lies flat: x is its width and z its depth.
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Size: (0.297, 0.000, 0.210)"), 2);

    // The same path again: nothing new. Another path: loaded in addition, numbered from 1 again.
    loader->GetObject()->SetActive(false);
    // Switching the object off and on makes the loader look at dataSetName again.
    loader->GetObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(engine->GetTrackables().size(), 2u);
    DynamicDataSetLoader::dataSetName = MakeDataset(Persistent() / "more", {"gate_c"});
    loader->GetObject()->SetActive(false);
    loader->GetObject()->SetActive(true);
    Frames(1);
    // The two gates of the first dataset stay as children 0 and 1, and gate_c is added behind
    // them.
    ASSERT_EQ(targets->GetChildCount(), 3);
    EXPECT_EQ(targets->GetChild(2)->name, "1:DynamicImageTarget-gate_c");
}

TEST_F(ModelsOnTargets, ANewTrackingEngineGetsTheLastDatasetLoadedAgain) {
    // The AR view is closed (its engine destroyed) and opened again with the same dataset: the
    // new engine starts empty, so the path loaded last must not be skipped.
    Start({"gate_a"});
    ASSERT_EQ(engine->GetTrackables().size(), 1u);
    loader->GetObject()->SetActive(false);
    Engine::Destroy(engineObject);
    // Destroy() takes effect with the frame, so one passes before the replacement is created.
    Frames(1);
    engineObject = Engine::CreateObject("ARCamera");
    // The fixture's pointers and the one in the in-view list all refer to the destroyed engine, so
    // all three are renewed before the loader is activated.
    engine = engineObject->AddComponent<Engine::Tracking::TrackingEngine>();
    inView->trackingEngineObject = engineObject;
    loader->GetObject()->SetActive(true);
    Frames(2);
    ASSERT_EQ(engine->GetTrackables().size(), 1u);
    EXPECT_EQ(engine->GetTrackables().front()->GetObject()->GetParent(), targets);
}

TEST_F(ModelsOnTargets, ADatasetThatCannotBeReadIsLoggedAndNotMarkedLoaded) {
    Engine::Log::Capture log;
    DynamicDataSetLoader::dataSetName = (Persistent() / "missing.xml").string();
    loader->GetObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error,
                        "<color=yellow>Failed to load dataset: '" + DynamicDataSetLoader::dataSetName + "'</color>"));
    // A path that failed must not count as loaded.
    EXPECT_EQ(DynamicDataSetLoader::loadedDataset, "");
    EXPECT_EQ(targets->GetChildCount(), 0);
}

// Both records resolve to the load id PortailBrisol, so the second target found takes the model
// already in loadedModelsList instead of raising onNewModel. The model has one parent, so gate_a
// loses it although it is still in view and still listed.
TEST_F(ModelsOnTargets, TwoTargetsWithOneModelRecordShareOneModelThatMovesToTheLastFound) {
    Start({"gate_a", "gate_b"});
    TrackableBehaviour* a = Target("gate_a");
    TrackableBehaviour* b = Target("gate_b");
    ASSERT_TRUE(a && b);
    // Detected already counts as found, and the model is built inside SetStatus(): the checks
    // follow without a frame in between.
    a->SetStatus(TrackingStatus::Detected);
    ASSERT_EQ(builds, 1);
    ASSERT_EQ(models->loadedModelsList.size(), 1u);
    Engine::SceneObject* model = models->loadedModelsList.front().Get();
    ASSERT_TRUE(model);
    // The listener named the object "product " plus the load id; the loader renames it to the bare
    // load id.
    EXPECT_EQ(model->name, "PortailBrisol");
    EXPECT_EQ(model->GetParent(), a->GetObject());
    EXPECT_FLOAT_EQ(model->GetLocalScale().x, 0.2f);
    EXPECT_EQ(inView->activeTrackables, (std::vector<std::string>{"gate_a"}));

    b->SetStatus(TrackingStatus::Tracked);
    EXPECT_EQ(builds, 1) << "the model of that load id is reused";
    EXPECT_EQ(models->loadedModelsList.size(), 1u);
    EXPECT_EQ(model->GetParent(), b->GetObject());
    // One name per line in the order found, each followed by a line break, the last one too.
    EXPECT_EQ(list->text, "gate_a\ngate_b\n");
}

TEST_F(ModelsOnTargets, ALostTargetHidesItsModelAndLeavesTheListAndComesBackWithTheSameModel) {
    Start({"gate_a", "gate_b"});
    TrackableBehaviour* a = Target("gate_a");
    ASSERT_TRUE(a);
    a->SetStatus(TrackingStatus::Detected);
    a->SetStatus(TrackingStatus::Tracked);  // found again: still one model, still one list entry
    ASSERT_EQ(builds, 1);
    EXPECT_EQ(inView->activeTrackables, (std::vector<std::string>{"gate_a"}));
    Engine::SceneObject* model = models->loadedModelsList.front().Get();
    auto* panel = model->GetComponentInChildren<Engine::MeshRendererComponent>(true);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsEnabled());

    // Hiding switches off the renderer and leaves the object under its target, so finding the
    // target again only has to switch the renderer on.
    a->SetStatus(TrackingStatus::Lost);
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_EQ(model->GetParent(), a->GetObject()) << "the model stays attached, hidden";
    EXPECT_TRUE(inView->activeTrackables.empty()) << "a lost target leaves the list, however often it was found";
    EXPECT_EQ(list->text, "");
    // ExtendedTracked counts as found, just like Detected and Tracked.
    a->SetStatus(TrackingStatus::ExtendedTracked);
    EXPECT_TRUE(panel->IsEnabled());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(models->loadedModelsList.size(), 1u);

    // The model loader going inactive destroys the models.
    const Engine::Ref<Engine::SceneObject> modelRef(model);
    models->SetEnabled(false);
    // The list is emptied at once, but the objects themselves go with the next frame.
    EXPECT_TRUE(models->loadedModelsList.empty());
    Frames(1);
    EXPECT_FALSE(modelRef);
}

TEST_F(ModelsOnTargets, ATargetWithoutARecordOrTemplateShowsNothing) {
    Engine::Log::Capture log;
    Start({"gate_c", "stray"});
    // Two ways to end without a model: stray has no record, so the lookup stops there, while
    // gate_c has one and gets as far as its Resource source.
    Target("stray")->SetStatus(TrackingStatus::Detected);
    Target("gate_c")->SetStatus(TrackingStatus::Detected);
    EXPECT_TRUE(models->loadedModelsList.empty());
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "Loading model: NoSuchTemplate"));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "LoadSource is Resource"));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "LoadID is "), 1) << "the stray target has no record";
}

// HasID() stores the index of its match in lastID, and GetLoadID() and GetLoadSource() answer for
// that index, so they only make sense after a HasID() call.
TEST(TrackerModels, LooksUpTheFirstExactIdAndForgetsAfterAMiss) {
    ModelLoader::TrackerModels m;
    m.data = {{"a", ModelLoader::TrackerModelSource::Resource, "one"},
              {"a", ModelLoader::TrackerModelSource::Configuration, "two"},
              {"A", ModelLoader::TrackerModelSource::PreLoaded, "three"}};
    Engine::Log::Capture log;
    ASSERT_TRUE(m.HasID("a"));
    // Records 0 and 1 both have the id "a"; the first one wins.
    EXPECT_EQ(m.lastID, 0);
    EXPECT_EQ(m.GetLoadID(), "one");
    EXPECT_EQ(m.GetLoadSource(), ModelLoader::TrackerModelSource::Resource);
    ASSERT_TRUE(m.HasID("A"));
    // Upper and lower case differ, so "A" skips the first two records and gives index 2.
    EXPECT_EQ(m.lastID, 2);
    EXPECT_FALSE(m.HasID("b"));
    // A miss resets the index, so the getters give an empty id and None instead of the record
    // found before.
    EXPECT_EQ(m.lastID, -1);
    EXPECT_EQ(m.GetLoadID(), "");
    EXPECT_EQ(m.GetLoadSource(), ModelLoader::TrackerModelSource::None);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "LoadSource is None"));
}

}  // namespace

// The scale is the smaller of 0.9 times print width over model width and 0.9 times print depth
// over model depth; height plays no part. For the wide gate the width gives 0.9 * 0.297 / 3.5 =
// 0.076 and the depth 0.9 * 0.21 / 0.1 = 1.89, so the width decides.
TEST(ModelFit, TheTighterSideOfThePrintSetsTheScale) {
    const Engine::Vector3 a4(0.297f, 0.0f, 0.21f);
    struct Case {
        const char* what;
        Engine::Vector3 modelSize;
        Engine::Vector3 printSize;
        float scale;
    };
    // A model side of zero is left out of the comparison, but with both at zero, or with a print
    // side missing, there is no fit and the result is 0.
    const Case cases[] = {
        {"a wide gate: its width", {3.5f, 2.0f, 0.1f}, a4, 0.9f * 0.297f / 3.5f},
        {"a narrow gate grows past 0.2", {1.0f, 1.2f, 0.05f}, a4, 0.9f * 0.297f},
        {"a deep model: its depth", {0.5f, 1.0f, 2.0f}, a4, 0.9f * 0.21f / 2.0f},
        {"a flat model: its width alone", {2.0f, 1.0f, 0.0f}, a4, 0.9f * 0.297f / 2.0f},
        {"a model with no footprint", {0.0f, 1.0f, 0.0f}, a4, 0.0f},
        {"a print with no size", {3.5f, 2.0f, 0.1f}, {0.0f, 0.0f, 0.0f}, 0.0f},
        {"a print with one side missing", {3.5f, 2.0f, 0.1f}, {0.297f, 0.0f, 0.0f}, 0.0f},
    };
    // The bounds are centred on (1, 1, 1), away from the origin, to show that only their size
    // counts.
    for (const auto& c : cases)
        EXPECT_NEAR(ModelLoader::FitScale(Engine::Bounds(Engine::Vector3(1, 1, 1), c.modelSize), c.printSize), c.scale, 1e-6f) << c.what;
}

// Found targets show wide and narrow products whole on the print, centred and standing on it.
TEST_F(ModelsOnTargets, AFittedModelStandsWholeOnThePrintWhateverItsWidth) {
    models->fitToTarget = true;
    // The width is the tighter side both times: 0.9 * 0.297 / 3.5 = 0.076 and 0.9 * 0.297 / 0.8 =
    // 0.334, while the depth of 0.08 would allow 2.36.
    for (const float width : {3.5f, 0.8f}) {
        // Set by hand because Initialize3D() is called directly, with no target found first; each
        // width gets an id of its own.
        ModelLoader::lastLoadID = "gate " + std::to_string(width);
        // The second pass selects the same path again, so nothing is loaded anew and Target()
        // finds the trackable of the first pass.
        Start({"gate_a"});
        TrackableBehaviour* a = Target("gate_a");
        ASSERT_TRUE(a);
        // A gate whose pivot is at its left post, as the templates have it.
        Engine::SceneObject* gate = Engine::CreateObject("gate");
        Engine::SceneObject* leaf = Engine::CreateObject("leaf", gate);
        // Half a width to the right puts the left edge of the box at the gate's pivot, and 1.0 up
        // puts the foot of a box 2.0 high at y = 0.
        leaf->SetLocalPosition(Engine::Vector3(width / 2, 1.0f, 0.0f));
        leaf->AddComponent<Engine::MeshHolder>()->SetSharedMesh(Engine::Primitives::CreateBox(Engine::Vector3(width, 2.0f, 0.08f)));
        leaf->AddComponent<Engine::MeshRendererComponent>();
        models->Initialize3D(gate, a->GetObject());

        const Engine::Vector3 print = a->GetSize();
        // From leaf to world, then from world to target: the bounds are measured in the target's
        // own space, with the scale and offset given to the gate included.
        const Engine::Matrix4x4 toTarget = a->GetObject()->GetWorldToLocalMatrix() * leaf->GetLocalToWorldMatrix();
        const Engine::Bounds onPrint = leaf->GetComponent<Engine::MeshHolder>()->GetSharedMesh()->GetBounds().Transformed(toTarget);
        // The fitted side fills 90 percent of the print, which leaves 5 percent free on either
        // side once the gate is centred.
        EXPECT_NEAR(onPrint.GetSize().x, 0.9f * print.x, 1e-4f) << width;
        EXPECT_NEAR(onPrint.center.x, 0.0f, 1e-4f) << width;
        EXPECT_NEAR(onPrint.center.z, 0.0f, 1e-4f) << width;
        EXPECT_NEAR(onPrint.GetMin().y, 0.0f, 1e-4f) << width;
        // Removed, with a frame for it to happen, so that the next width starts without this gate.
        Engine::Destroy(gate);
        Frames(1);
    }
}

// Without a mesh there are no bounds to fit, so the loader falls back on kModelScale at the
// target's origin rather than using the 0 that FitScale() gives for a model with no footprint.
TEST_F(ModelsOnTargets, AModelDrawingNothingKeepsTheUsualScale) {
    models->fitToTarget = true;
    Start({"gate_a"});
    TrackableBehaviour* a = Target("gate_a");
    ASSERT_TRUE(a);
    Engine::SceneObject* empty = Engine::CreateObject("empty");
    models->Initialize3D(empty, a->GetObject());
    EXPECT_FLOAT_EQ(empty->GetLocalScale().x, ModelLoader::kModelScale);
    EXPECT_EQ(empty->GetLocalPosition(), Engine::Vector3(0, 0, 0));
}
