// The project folders: listing, creating, opening with and without a background photo, deleting
// (only a direct child of the projects folder, never through a link), the names refused, and the
// clearing of the stored preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/FileManager.h"
#include "io/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/resources/ImageCodec.h"
#include "project/PlayerPrefManager.h"
#include "project/ProjectManager.h"
#include "project/ProjectSession.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using Configurator::ProjectManager;
using Quorvel::IO::AccessType;
using Quorvel::IO::FileManager;
using Quorvel::IO::Paths;
using Quorvel::IO::PresetPath;

// The left width / 2 columns are reddish (220, 40, 20), the rest bluish (20, 40, 200), all opaque.
// At width 8, columns 0 to 3 are red and 4 to 7 blue, which the photo test relies on when it
// samples both ends.
Engine::Picture TwoColourPicture(int width, int height) {
    Engine::Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = x < width / 2 ? 220 : 20;
            p[1] = 40;
            p[2] = x < width / 2 ? 20 : 200;
            p[3] = 255;
        }
    return picture;
}

// Builds a working project folder in a temporary directory and records what the manager raises.
// The tests read these records instead of installing listeners, so a test that counts events must
// allow for those raised while the fixture was built.
class ProjectManagerTest : public testing::Test {
protected:
    ProjectManagerTest() {
        fs::create_directories(Projects());
        Engine::SceneObject* object = runtime.CreateObject("projects");
        // The object stays inactive while its components are added and set up, so the presets and
        // listeners are in place before the manager makes its first listing.
        object->SetActive(false);
        auto* paths = object->AddComponent<Paths>();
        // The "projects" preset leads to the temporary folder, so whatever the tests create or
        // delete through the manager lands there and not in a user's real projects.
        paths->folderPresets = {{"projects", AccessType::SystemIO, PresetPath::Custom, Projects().string()}};
        auto* files = object->AddComponent<FileManager>();
        files->filePresets = {{"savedElement", "projects", "xml"}};
        manager = object->AddComponent<ProjectManager>();
        manager->defaultOnloadSprite = Engine::SpriteFromPicture(TwoColourPicture(2, 2), "default", "default");
        manager->onError.AddListener([this](const std::string& text) { errors.push_back(text); });
        manager->onCreated.AddListener([this](const std::string& text) { created.push_back(text); });
        manager->onDeleted.AddListener([this](const std::string& text) { deleted.push_back(text); });
        manager->onLoad.AddListener([this](const std::string& text) { loaded.push_back(text); });
        manager->onLoadSprite.AddListener([this](const std::shared_ptr<Engine::Sprite>& sprite) { sprites.push_back(sprite); });
        // The event hands over the list by reference; push_back stores a copy, so later changes to
        // the manager's list don't alter the earlier records.
        manager->onContentUpdate.AddListener([this](std::vector<std::string>& names) { lists.push_back(names); });
        object->SetActive(true);
        // After this step the start-up listing has been raised exactly once, with no folders in
        // it. The first test counts on that.
        runtime.Step(0.02f);
    }

    fs::path Projects() const { return temp / "projects"; }

    // Declared before the runtime, so it is built first and destroyed last: the folder is there
    // for as long as the components that use it.
    TestSupport::TempDir temp;
    Engine::Runtime runtime;
    ProjectManager* manager = nullptr;
    std::vector<std::string> errors, created, deleted, loaded;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    std::vector<std::vector<std::string>> lists;
};

// The folders are made as Jardin, then Cour, and expected as Cour, then Jardin, so the order is by
// name and not by creation. The plain file note.txt must not be listed.
TEST_F(ProjectManagerTest, ListsTheProjectFoldersAtStart) {
    EXPECT_EQ(ProjectManager::instance, manager);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].empty());
    fs::create_directories(Projects() / "Jardin");
    fs::create_directories(Projects() / "Cour");
    TestSupport::WriteTextFile(Projects() / "note.txt", "not a project");
    // The folders were made directly on disk, so the manager has to be asked to look again.
    manager->UpdateAvailableProjects();
    EXPECT_EQ(manager->availableProjects, (std::vector<std::string>{"Cour", "Jardin"}));
    EXPECT_EQ(lists.back(), manager->availableProjects);
}

// The name carries an apostrophe, a space and accented letters, which must come through unchanged
// in the folder, the event, the active name and the file path.
TEST_F(ProjectManagerTest, CreatesAProjectOnceAndMakesItActive) {
    manager->CreateProject("Maison d'été");
    EXPECT_TRUE(fs::is_directory(Projects() / "Maison d'été"));
    EXPECT_EQ(created, std::vector<std::string>{"Maison d'été"});
    EXPECT_EQ(manager->activeProject, "Maison d'été");
    EXPECT_EQ(manager->availableProjects, std::vector<std::string>{"Maison d'été"});
    EXPECT_TRUE(loaded.empty());  // creating raises no onLoad
    // The second attempt must stop at the existing folder: one error, and still a single
    // onCreated.
    manager->CreateProject("Maison d'été");
    EXPECT_EQ(errors, std::vector<std::string>{"PM - Project already exists"});
    EXPECT_EQ(created.size(), 1u);
    EXPECT_EQ(ProjectManager::ElementFile("Maison d'été"), (Projects() / "Maison d'été" / "project.xml").string());
}

// Creation, deletion and ElementFile must apply the same name rule. If deletion were laxer than
// creation, "../outside" would reach a folder beside the projects folder, and an empty name or "."
// the projects folder itself.
TEST_F(ProjectManagerTest, RefusesNamesThatAreNotOneFolderName) {
    fs::create_directories(temp / "outside");
    // The explicit length 3 keeps the zero byte: without it the string would end there and become
    // the valid name "a". The last two names end in control characters, DEL and U+0085, the latter
    // as its two UTF-8 bytes.
    const std::string names[] = {"", "   ", "/", "a/b", "a\\b", "..", ".", ".cache", "../outside", "a\tb",
                                   std::string("a\0b", 3), "a\x7F", "a\xC2\x85"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Cleared before both calls, so the comparisons show that creating and deleting each raise
        // exactly one error.
        errors.clear();
        manager->CreateProject(name);
        EXPECT_EQ(errors, std::vector<std::string>{"PM - Invalid project name"});
        errors.clear();
        manager->DeleteProjectConfirmed(name);
        EXPECT_EQ(errors, std::vector<std::string>{"PM - Invalid project name"});
        // ElementFile reports a refused name by an empty path and not by an event, so its callers
        // have to test for that.
        EXPECT_TRUE(ProjectManager::ElementFile(name).empty());
    }
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(fs::is_empty(Projects()));
    // Set up before the loop as the target of "../outside"; it must survive the attempt to delete
    // it.
    EXPECT_TRUE(fs::is_directory(temp / "outside"));
}

// The project is active when it is deleted and holds a file and a subfolder, so the removal has to
// be recursive and the manager must let go of the name.
TEST_F(ProjectManagerTest, DeletesAProjectWithItsContentAndClearsTheActiveOne) {
    manager->CreateProject("Cour");
    TestSupport::WriteTextFile(Projects() / "Cour" / "project.xml", "<SerializableXProject />");
    fs::create_directories(Projects() / "Cour" / "scr");
    manager->DeleteProjectConfirmed("Cour");
    EXPECT_FALSE(fs::exists(Projects() / "Cour"));
    // onDeleted carries a finished message and not the bare project name, unlike onCreated and
    // onLoad.
    EXPECT_EQ(deleted, std::vector<std::string>{"PM - Project Cour deleted"});
    EXPECT_EQ(manager->activeProject, "");
    // Creating raises no onLoad, so this one entry comes from the deletion: an empty name tells
    // listeners that no project is open any more.
    EXPECT_EQ(loaded, std::vector<std::string>{""});
    EXPECT_TRUE(manager->availableProjects.empty());
    EXPECT_TRUE(errors.empty());
}

// A well-formed name without a folder gets its own message, distinct from that for a refused name,
// and raises no onDeleted.
TEST_F(ProjectManagerTest, DeletingAMissingProjectReportsIt) {
    manager->DeleteProjectConfirmed("Absent");
    EXPECT_EQ(errors, std::vector<std::string>{"PM - Unable to delete - Project not found"});
    EXPECT_TRUE(deleted.empty());
}

// Two cases: "Lien" is itself a link, and "Vrai" is a real folder with a link inside. Removal must
// take away the links without following them, or the photo they lead to would be lost.
TEST_F(ProjectManagerTest, DeletingALinkedProjectRemovesTheLinkOnly) {
    fs::create_directories(temp / "elsewhere" / "keep");
    TestSupport::WriteTextFile(temp / "elsewhere" / "keep" / "photo.jpg", "precious");
    fs::create_directory_symlink(temp / "elsewhere", Projects() / "Lien");
    fs::create_directories(Projects() / "Vrai");
    fs::create_directory_symlink(temp / "elsewhere" / "keep", Projects() / "Vrai" / "inner");
    manager->DeleteProjectConfirmed("Lien");
    manager->DeleteProjectConfirmed("Vrai");
    // symlink_status looks at the link itself. A plain exists follows it, and would report false
    // for a link left behind whose target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Projects() / "Lien")));
    EXPECT_FALSE(fs::exists(Projects() / "Vrai"));
    EXPECT_EQ(TestSupport::ReadTextFile(temp / "elsewhere" / "keep" / "photo.jpg"), "precious");
    EXPECT_EQ(deleted.size(), 2u);
}

// DeleteProject just asks; the folder goes when the dialog's first callback runs. Without a dialog
// it does nothing, so a missing connection can't turn into an unconfirmed deletion.
TEST_F(ProjectManagerTest, DeletionWaitsForTheConfirmation) {
    manager->CreateProject("Cour");
    std::string title;
    std::function<void()> confirm, cancel;
    manager->DeleteProject("Cour");  // no dialog wired: nothing happens
    EXPECT_TRUE(fs::is_directory(Projects() / "Cour"));
    // The dialog stores both callbacks instead of calling one, so the test can look at the folder
    // between the question and the answer.
    manager->confirmationDialog = [&](const std::string& t, std::function<void()> yes, std::function<void()> no) {
        title = t;
        confirm = std::move(yes);
        cancel = std::move(no);
    };
    manager->DeleteProject("Cour");
    EXPECT_EQ(title, "SUPPRIMER");
    cancel();
    EXPECT_TRUE(fs::is_directory(Projects() / "Cour"));
    // Asks afresh after the cancel, which replaces the stored callbacks; the confirm below thus
    // belongs to this second question.
    manager->DeleteProject("Cour");
    confirm();
    EXPECT_FALSE(fs::exists(Projects() / "Cour"));
}

// A missing project raises an error and leaves the active name empty. An existing one without a
// photo still raises onLoadSprite, with the default picture.
TEST_F(ProjectManagerTest, OpensAProjectWithoutPhotoWithTheDefaultPicture) {
    manager->LoadProject("Absent");
    EXPECT_EQ(errors, std::vector<std::string>{"PM - Project does not exist"});
    EXPECT_EQ(manager->activeProject, "");
    // Made on disk and not with CreateProject, which would already make it active and hide whether
    // LoadProject does so.
    fs::create_directories(Projects() / "Cour");
    manager->LoadProject("Cour");
    EXPECT_EQ(manager->activeProject, "Cour");
    EXPECT_EQ(loaded, std::vector<std::string>{"Cour"});
    ASSERT_EQ(sprites.size(), 1u);
    // Compares pointers: the very default sprite is handed out, not a copy.
    EXPECT_EQ(sprites[0], manager->defaultOnloadSprite);
}

// SaveAsBackground takes no project name: it writes into the active project, here the one just
// created.
TEST_F(ProjectManagerTest, SavesAndReopensTheBackgroundPhoto) {
    manager->CreateProject("Cour");
    const auto photo = Engine::SpriteFromPicture(TwoColourPicture(8, 4), "photo", "photo");
    ASSERT_TRUE(manager->SaveAsBackground(photo));
    const fs::path file = Projects() / "Cour" / "backgroundPhoto.jpg";
    ASSERT_TRUE(fs::is_regular_file(file));
    manager->LoadProject("Cour");
    // Saving raised no sprite event, so the single entry is the photo read back by LoadProject.
    // ASSERT guards the indexing that follows.
    ASSERT_EQ(sprites.size(), 1u);
    ASSERT_TRUE(sprites[0] && sprites[0]->texture);
    EXPECT_EQ(sprites[0], manager->lastSprite);
    EXPECT_EQ(sprites[0]->texture->GetWidth(), 8);
    EXPECT_EQ(sprites[0]->texture->GetHeight(), 4);
    EXPECT_EQ(sprites[0]->pivot.x, 0.5f);
    // Left half red, right half blue, as saved (JPEG is lossy: a wide tolerance).
    const Engine::Color left = sprites[0]->texture->GetPixel(0, 0);
    // Column 7 is the last of 8 and so lies in the blue half, as far as possible from the colour
    // edge that JPEG blurs.
    const Engine::Color right = sprites[0]->texture->GetPixel(7, 0);
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(right.b, right.r);

    // A damaged photo opens the project without any picture event.
    TestSupport::WriteTextFile(file, "not a jpeg");
    manager->LoadProject("Cour");
    // Not even the default picture is raised: it stands in for an absent photo, not for an
    // unreadable one. Listeners therefore can't count on a sprite event after each load.
    EXPECT_EQ(sprites.size(), 1u);
    EXPECT_EQ(manager->activeProject, "Cour");
}

// The sprite itself is valid, so the refusal comes from the missing active project. It is reported
// twice, by the return value and by onError.
TEST_F(ProjectManagerTest, SavingABackgroundWithoutAnOpenProjectFails) {
    const auto photo = Engine::SpriteFromPicture(TwoColourPicture(2, 2), "photo", "photo");
    EXPECT_FALSE(manager->SaveAsBackground(photo));
    EXPECT_EQ(errors, std::vector<std::string>{"PM - Unable to save background"});
}

TEST_F(ProjectManagerTest, ReopensTheLastOpenProjectAtStartWhileItExists) {
    // The store is opened in the temporary folder before the project is created, so the name lands
    // there.
    ASSERT_TRUE(Engine::Preferences::Open(temp / "preferences"));
    manager->CreateProject("Cour");
    EXPECT_EQ(Engine::Preferences::GetString(ProjectManager::kLastProjectKey), "Cour");
    // Stands for a new start of the app: a second manager in the same runtime. The flag is set
    // after AddComponent and before the step, so it must be read no earlier than the manager's
    // first step.
    auto startAnother = [this] {
        auto* another = runtime.CreateObject("another")->AddComponent<ProjectManager>();
        another->reopenLastProject = true;
        runtime.Step(0.02f);
        return another;
    };
    // What a later run finds in the stored preferences.
    ASSERT_TRUE(Engine::Preferences::Open(temp / "preferences"));
    EXPECT_EQ(startAnother()->activeProject, "Cour");
    // Removed on disk without telling the manager, as a user might do between two runs.
    fs::remove_all(Projects() / "Cour");
    EXPECT_EQ(startAnother()->activeProject, "");
    // A stored name whose folder is gone is dropped, so the next start doesn't try it again.
    EXPECT_FALSE(Engine::Preferences::HasKey(ProjectManager::kLastProjectKey));
    // Closing the project forgets it too.
    manager->CreateProject("Jardin");
    // Creating Jardin stored the key again, so its absence afterwards is due to this call.
    manager->ClearActiveProject();
    EXPECT_FALSE(Engine::Preferences::HasKey(ProjectManager::kLastProjectKey));
}

TEST(PlayerPrefManagerTest, ClearsEveryStoredPreference) {
    TestSupport::TempDir folder;
    ASSERT_TRUE(Engine::Preferences::Open(folder.Path()));
    Engine::Preferences::SetString("menu", "ouvert");
    Engine::Preferences::SetInt("niveau", 3);
    ASSERT_TRUE(Engine::Preferences::Save());
    // Returns success and must also reach the disk: the store is opened again before the check, so
    // clearing the values in memory alone would not pass.
    EXPECT_TRUE(Configurator::PlayerPrefManager::ClearSavedData());
    ASSERT_TRUE(Engine::Preferences::Open(folder.Path()));
    EXPECT_FALSE(Engine::Preferences::HasKey("menu"));
    EXPECT_FALSE(Engine::Preferences::HasKey("niveau"));
}

}  // namespace

namespace {

using Configurator::ProjectSession;

// Derives from the manager fixture because the session finds its files through the project folders
// set up there. The base constructor runs first, so the manager is already started when the
// session is added.
class ProjectSessionTest : public ProjectManagerTest {
protected:
    ProjectSessionTest() { session = runtime.CreateObject("session")->AddComponent<ProjectSession>(); }
    ProjectSession* session = nullptr;
};

// Goes through two projects so that the final Open has to read Cour from disk: opening Jardin in
// between empties the set in memory.
TEST_F(ProjectSessionTest, SavesToTheFileItOpenedAndReopensIt) {
    EXPECT_EQ(ProjectSession::instance, session);
    // With no project opened or started there is no file to write to, and Save throws instead of
    // returning quietly.
    EXPECT_THROW(session->Save(), Configurator::ProjectFileError);
    manager->CreateProject("Cour");
    // CreateProject on the manager doesn't open the session; StartEmpty ties it to the project,
    // and so to the path that Save writes.
    session->StartEmpty("Cour");
    Configurator::ModifiedElement gate;
    gate.configID = "-1";
    gate.productReference = "PORTAIL";
    session->elements.RegisterElement(gate);
    session->Save();
    EXPECT_EQ(session->FilePath(), (Projects() / "Cour" / "project.xml").string());

    manager->CreateProject("Jardin");
    session->Open("Jardin");  // no file yet: an empty set
    EXPECT_TRUE(session->elements.elementList.empty());
    session->Open("Cour");
    ASSERT_EQ(session->elements.elementList.size(), 1u);
    EXPECT_EQ(session->elements.elementList[0].productReference, "PORTAIL");
}

// Cour is never saved here, so its one element exists in memory alone. It can still be there at
// the end only if the failed Open left the set untouched, which means the new file must be read in
// full before anything is replaced.
TEST_F(ProjectSessionTest, ADamagedFileRaisesNamingItAndKeepsTheOpenSet) {
    manager->CreateProject("Cour");
    session->StartEmpty("Cour");
    Configurator::ModifiedElement gate;
    gate.productReference = "PORTAIL";
    session->elements.RegisterElement(gate);
    manager->CreateProject("Abime");
    const auto damaged = Projects() / "Abime" / "project.xml";
    TestSupport::WriteTextFile(damaged, "<SerializableXProject><elementList>");
    // Written out as try and catch because the message is checked too: it must hold the full path,
    // so the user can tell which file is damaged.
    try {
        session->Open("Abime");
        FAIL() << "a damaged file opened";
    } catch (const Configurator::ProjectFileError& error) {
        EXPECT_NE(std::string(error.what()).find(damaged.string()), std::string::npos) << error.what();
    }
    // The name must stay with the set: if it had moved to Abime, the next Save would write Cour's
    // elements over the damaged file.
    EXPECT_EQ(session->ProjectName(), "Cour");
    EXPECT_EQ(session->elements.elementList.size(), 1u);
    // A refused name throws the same type as a damaged file, so one handler covers both.
    EXPECT_THROW(session->Open("../Cour"), Configurator::ProjectFileError);
}

}  // namespace
