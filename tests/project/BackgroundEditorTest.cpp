// The site photo's gestures (drag, pinch within its bounds, the two-finger turn's sign), its
// placement kept in the project with the photo itself and put back on open, the early Load(),
// and the photo tool shared with the element handles.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "io/FileManager.h"
#include "io/Paths.h"
#include "placement/ElementHandle.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputState.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RectTransform.h"
#include "project/BackgroundEditor.h"
#include "project/ElementManager.h"
#include "project/ImportedPhotoManager.h"
#include "project/ProjectManager.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using Configurator::BackgroundEditor;
using Configurator::ImportedPhotoManager;
using Engine::Vector2;
using Engine::Vector3;

// Places the photo and a reference rectangle of the same size in a 1920 x 1080 space, with the
// editor on the photo. Gestures are fed as touches through the shared input state, one frame at a
// time, while the placement tests call the editor directly. No frame runs in the constructor, so
// the editor is not started until a test steps the runtime.
class BackgroundEditorTest : public testing::Test {
protected:
    BackgroundEditorTest() {
        // The input state is shared by the whole process, so touches left by another test would be
        // taken as fingers still down.
        Engine::Input::State().Reset();
        space = runtime.CreateObject("PhotoSpace");
        space->AddComponent<Engine::RectTransform>()->sizeDelta = Vector2(1920.0f, 1080.0f);
        Engine::SceneObject* reference = runtime.CreateObject("Reference", space);
        reference->AddComponent<Engine::RectTransform>()->sizeDelta = Vector2(1920.0f, 1080.0f);
        photo = runtime.CreateObject("BackgroundPhoto", space);
        // Added before the editor, which works on this rectangle.
        photo->AddComponent<Engine::RectTransform>();
        editor = photo->AddComponent<BackgroundEditor>();
    }
    ~BackgroundEditorTest() override { Engine::Input::State().Reset(); }

    // Plays one frame of touches. The finger's id is its place in the list, so a finger must keep
    // the same place from call to call: with two fingers down, the first one has to be listed
    // first even when it does not move.
    void Touches(std::initializer_list<std::pair<Engine::InputEventType, Vector2>> touches) {
        Engine::InputState& state = Engine::Input::State();
        state.BeginFrame();
        int id = 0;
        for (const auto& [type, at] : touches) state.Feed(Engine::InputEvent::Touch(type, id++, at));
        runtime.Step(0.02f);
    }

    // Declared before the runtime, so it is destroyed after it and the folder outlives the
    // components that use its files.
    TestSupport::TempDir temp;
    Engine::Runtime runtime;
    Engine::SceneObject* space = nullptr;
    Engine::SceneObject* photo = nullptr;
    BackgroundEditor* editor = nullptr;
};

TEST_F(BackgroundEditorTest, OneFingerMovesThePhotoByTheDragTimesTheFactor) {
    // Starts the editor before the first touch arrives.
    runtime.Step(0.02f);
    using T = Engine::InputEventType;
    Touches({{T::TouchBegan, Vector2(500, 500)}});
    Touches({{T::TouchMoved, Vector2(600, 480)}});
    const Vector2 moved = photo->GetComponent<Engine::RectTransform>()->anchoredPosition;
    // The reference rectangle is as wide as the screen: the factor alone applies.
    EXPECT_NEAR(moved.x, 100.0f * BackgroundEditor::kMoveFactor, 1e-4f);
    EXPECT_NEAR(moved.y, -20.0f * BackgroundEditor::kMoveFactor, 1e-4f);
}

// The distance between the fingers acts as a ratio on the current scale. In the first case they go
// from 100 to about 224.9 apart, which would give 1.334 x 2.249 = 3.0 and is held at 2.5; in the
// third they reach about 149.9, which gives 2.0, within the bounds.
TEST_F(BackgroundEditorTest, PinchesStopAtTheScaleBoundsAndFlattenZ) {
    runtime.Step(0.02f);
    editor->Reset();
    struct Case { float from; float to; float expected; };
    // From the default scale 1.334142: x 3.0 / 1.334 would pass 2.5; x 0.2 / 1.334 would pass 0.5.
    const Case cases[] = {{100.0f, 100.0f * 3.0f / BackgroundEditor::kDefaultScale, 2.5f},
                          {100.0f, 100.0f * 0.2f / BackgroundEditor::kDefaultScale, 0.5f},
                          {100.0f, 100.0f * 2.0f / BackgroundEditor::kDefaultScale, 2.0f}};
    using T = Engine::InputEventType;
    for (const Case& c : cases) {
        editor->Reset();
        // One finger first, so that the second one joins a gesture already under way.
        Touches({{T::TouchBegan, Vector2(900, 500)}});
        // The second finger's first frame only takes the axis: no jump from the previous gesture.
        Touches({{T::TouchMoved, Vector2(900, 500)}, {T::TouchBegan, Vector2(900 + c.from, 500)}});
        EXPECT_NEAR(photo->GetLocalScale().x, BackgroundEditor::kDefaultScale, 1e-5f);
        Touches({{T::TouchMoved, Vector2(900, 500)}, {T::TouchMoved, Vector2(900 + c.to, 500)}});
        EXPECT_NEAR(photo->GetLocalScale().x, c.expected, 1e-3f) << c.to;
        EXPECT_NEAR(photo->GetLocalScale().y, c.expected, 1e-3f);
        // A pinch sets z to 0, whereas the default placement has the same scale on z as on x.
        EXPECT_EQ(photo->GetLocalScale().z, 0.0f);
        EXPECT_EQ(editor->CurrentPlacement().scale.z, 0.0f);
        // Both fingers are lifted, so the next case begins a new gesture instead of continuing
        // this one.
        Touches({{T::TouchEnded, Vector2(900, 500)}, {T::TouchEnded, Vector2(900 + c.to, 500)}});
    }
}

TEST_F(BackgroundEditorTest, TwoFingerTurnsFollowTheirSignRule) {
    struct Case { Vector2 base; Vector2 cur; float expected; };
    const float small = 5.7105932f;  // atan(0.1) in degrees
    // The sign does not simply follow the direction of the turn: in the fourth case a quarter turn
    // from right to up gives -90, because the new axis has x = 0 and so does not count as pointing
    // right.
    const Case cases[] = {
        {Vector2(100, 0), Vector2(100, 10), small},     // both to the right, turning up
        {Vector2(100, 0), Vector2(100, -10), -small},   // both to the right, turning down
        {Vector2(-100, 0), Vector2(-100, 10), -small},  // pointing left: turned round
        {Vector2(100, 0), Vector2(0, 100), -90.0f},     // the new axis is not to the right
        {Vector2(100, 0), Vector2(200, 0), 0.0f},       // a pure pinch turns nothing
    };
    for (const Case& c : cases) EXPECT_NEAR(Configurator::TwoFingerAngle(c.base, c.cur), c.expected, 1e-3f) << c.cur.x << "," << c.cur.y;
}

TEST_F(BackgroundEditorTest, ALoadBeforeStartTriesAgainHalfASecondLater) {
    Engine::SceneObject* system = runtime.CreateObject("System");
    auto* elements = system->AddComponent<Configurator::ElementManager>();
    Configurator::SceneData placement;
    placement.Set(Vector3(12.0f, -3.0f, 0.0f), Vector3(0.0f, 0.0f, 30.0f), Vector3(1.5f, 1.5f, 0.0f), true);
    // Put straight into the element manager's data, where Load finds it without any file.
    elements->savedElements.bgData = placement;
    ASSERT_FALSE(editor->IsStarted());
    editor->Load();  // before the first frame: the rectangle is not known yet
    // Nothing is applied yet, and the early call must not fail either.
    EXPECT_EQ(photo->GetComponent<Engine::RectTransform>()->anchoredPosition.x, 0.0f);
    // 40 x 0.02 = 0.8 s, enough for the start and for the second attempt after half a second.
    for (int i = 0; i < 40; ++i) runtime.Step(0.02f);
    const Configurator::SceneData applied = editor->CurrentPlacement();
    EXPECT_NEAR(applied.pos.x, 12.0f, 1e-5f);
    EXPECT_NEAR(applied.pos.y, -3.0f, 1e-5f);
    EXPECT_NEAR(applied.rot.z, 30.0f, 1e-3f);
    EXPECT_NEAR(applied.scale.x, 1.5f, 1e-5f);

    // Without background data the default placement comes back.
    elements->savedElements.bgData.reset();
    // The editor has started by now, so this load takes effect at once and no frame is needed
    // before the checks.
    editor->Load();
    EXPECT_EQ(editor->CurrentPlacement().pos, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(editor->CurrentPlacement().scale.x, BackgroundEditor::kDefaultScale, 1e-6f);
    EXPECT_NEAR(editor->CurrentPlacement().scale.z, BackgroundEditor::kDefaultScale, 1e-6f);
}

// Goes the whole way round: set up a project folder, place a photo, save it, change the placement,
// then open the project and compare. The project must be created and the element directory set
// before Save, since the photo goes into that project's folder.
TEST_F(BackgroundEditorTest, SavedPlacementAndPhotoComeBackWithTheProject) {
    // Preferences are kept in the temporary folder, so the test does not touch the user's own.
    Engine::Preferences::Open(temp.Path().string());
    Engine::SceneObject* system = runtime.CreateObject("System");
    // Kept inactive until the folder and file presets are filled in, so that the components start
    // with them. The file preset refers to the folder preset by its name, projects.
    system->SetActive(false);
    auto* paths = system->AddComponent<Quorvel::IO::Paths>();
    paths->folderPresets = {{"projects", Quorvel::IO::AccessType::SystemIO, Quorvel::IO::PresetPath::Custom, (temp.Path() / "projects").string()}};
    system->AddComponent<Quorvel::IO::FileManager>()->filePresets = {{"savedElement", "projects", "xml"}};
    auto* projects = system->AddComponent<Configurator::ProjectManager>();
    auto* elements = system->AddComponent<Configurator::ElementManager>();
    fs::create_directories(temp.Path() / "projects");
    system->SetActive(true);
    runtime.Step(0.02f);
    projects->CreateProject("Allee");
    elements->SetElementDirectory("Allee");

    Engine::Picture picture(8, 6);
    // Four bytes per pixel, so the 8 x 6 picture has 192 bytes; the first and fourth of each pixel
    // are set.
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = 200;
        picture.pixels[i + 3] = 255;
    }
    editor->SetPhoto(Engine::SpriteFromPicture(picture, "site", "site"));
    editor->Reset();
    // The photo is moved and turned away from the default, so that a load that merely resets it
    // would fail the comparison.
    editor->DragBy(Vector2(400.0f, 0.0f));
    editor->TurnBy(15.0f);
    const Configurator::SceneData before = editor->CurrentPlacement();
    editor->Save();
    elements->SaveToDisk();
    const fs::path photoFile = temp.Path() / "projects" / "Allee" / "backgroundPhoto.jpg";
    EXPECT_TRUE(fs::is_regular_file(photoFile));
    // Saving again the photo the file already holds encodes nothing (each JPEG encoding loses a
    // little); another photo is written.
    TestSupport::WriteTextFile(photoFile, "kept");
    editor->Save();
    EXPECT_EQ(TestSupport::ReadTextFile(photoFile), "kept");
    // The same pixels in a new sprite count as another photo, so the comparison does not rest on
    // the picture's content.
    editor->SetPhoto(Engine::SpriteFromPicture(picture, "other", "other"));
    editor->Save();
    EXPECT_NE(TestSupport::ReadTextFile(photoFile), "kept");

    // Another placement, then the project opened again.
    editor->Reset();
    std::shared_ptr<Engine::Sprite> reloaded;
    // Attached before LoadProject, because the sprite is handed over through this event and no
    // frame is run afterwards to wait for it.
    projects->onLoadSprite.AddListener([&reloaded](const std::shared_ptr<Engine::Sprite>& sprite) { reloaded = sprite; });
    projects->LoadProject("Allee");
    // The directory is set again before Load, so that the placement comes from the saved project
    // and not from the reset editor.
    elements->SetElementDirectory("Allee");
    editor->Load();
    const Configurator::SceneData after = editor->CurrentPlacement();
    EXPECT_NEAR(after.pos.x, before.pos.x, 1e-4f);
    EXPECT_NEAR(after.rot.z, 15.0f, 1e-3f);
    EXPECT_NEAR(after.scale.x, before.scale.x, 1e-5f);
    ASSERT_TRUE(reloaded && reloaded->texture);
    // Only the size is compared, since JPEG does not keep the pixel values exactly.
    EXPECT_EQ(reloaded->texture->GetWidth(), 8);
    EXPECT_EQ(reloaded->texture->GetHeight(), 6);
}

// Checks the ways to choose a tool. The active tool is static, so each step starts from the state
// left by the one before and the order of the calls matters.
TEST(ImportedPhotoManagerTest, ToolsByNameNumberAndToggle) {
    Engine::Runtime runtime;
    auto* manager = runtime.CreateObject("Photo tools")->AddComponent<ImportedPhotoManager>();
    using Tool = ImportedPhotoManager::Tool;
    // A copy of the counter, compared with > below: choosing a tool must ask the element handles
    // to refresh, however many times.
    const int refreshes = Configurator::ElementHandle::handleGizmoUpdate;
    // The name is accepted in lower case.
    manager->SetActiveTool(std::string("scale"));
    EXPECT_EQ(ImportedPhotoManager::activeTool, Tool::Scale);
    EXPECT_GT(Configurator::ElementHandle::handleGizmoUpdate, refreshes);
    manager->SetActiveTool(std::string("Spin"));  // refused
    manager->SetActiveTool(7);                    // refused
    EXPECT_EQ(ImportedPhotoManager::activeTool, Tool::Scale);
    manager->SetActiveTool(2);
    EXPECT_EQ(ImportedPhotoManager::activeTool, Tool::Translation);
    manager->ActivateRotateTool(false);  // not the active one: nothing changes
    EXPECT_EQ(ImportedPhotoManager::activeTool, Tool::Translation);
    // Switching off the tool that is active leaves none; the call before, for a tool that was not
    // active, had to leave Translation alone.
    manager->ActivateTranslateTool(false);
    EXPECT_EQ(ImportedPhotoManager::activeTool, Tool::None);
    manager->ActivateRotateTool(true);
    EXPECT_EQ(ImportedPhotoManager::activeTool, Tool::Rotation);
}

}  // namespace
