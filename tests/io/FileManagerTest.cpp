#include <gtest/gtest.h>

#include <optional>

#include "IoTestScene.h"
#include "platform/resources/StorageRoots.h"
#include "io/Download.h"
#include "io/FileManager.h"
#include "io/Paths.h"
#include "platform/core/Log.h"
#include "platform/resources/TestHttpServer.h"
#include "platform/resources/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;

using Engine::Log::Level;
using Quorvel::IO::AccessType;
using Quorvel::IO::FileManager;
using Quorvel::IO::FilePreset;
using Quorvel::IO::FolderPreset;
using Quorvel::IO::Paths;
using Quorvel::IO::PresetPath;
using ResourcesTest::HttpRoute;
using ResourcesTest::TestHttpServer;

class FileManagerTest : public IoTest::IoTestScene {
protected:
    FileManagerTest() {
        Engine::SceneObject* object = runtime.CreateObject("files");
        object->SetActive(false);
        paths = object->AddComponent<Paths>();
        paths->defaultAccessType = AccessType::SystemIO;
        paths->defaultPresetPath = PresetPath::PersistantAssets;
        paths->folderPresets = {
            {"projects", AccessType::Default, PresetPath::PersistantAssets, "projects"},
            {"shipped", AccessType::SystemIO, PresetPath::StreamingAssets, "configs"},
            {"web", AccessType::HTTPS, PresetPath::Custom, "host/files"},
            {"local", AccessType::SystemIO, PresetPath::Custom, (temp / "custom").string()},
        };
        files = object->AddComponent<FileManager>();
        files->filePresets = {
            {"savedElement", "projects", "xml"},
            {"dotted", "projects", ".xml"},
            {"config", "shipped", "xml"},
            {"orphan", "nowhere", "xml"},
            {"any", "projects", ""},
        };
        object->SetActive(true);
        runtime.Step(0.02f);  // FileManager registers when it starts
    }

    Paths* paths = nullptr;
    FileManager* files = nullptr;
};

TEST_F(FileManagerTest, RegistersWhenItStarts) {
    EXPECT_EQ(FileManager::instance, files);
    runtime.DestroyImmediate(files);
    EXPECT_EQ(FileManager::instance, nullptr);
}

TEST_F(FileManagerTest, FoldersAndFilesOfPresets) {
    const std::string data = PersistentRoot();
    struct Case {
        std::string composed;
        std::string expected;
    };
    const Case cases[] = {
        {FileManager::GetFolder("projects"), data + "/projects"},
        {FileManager::GetFolder("projects", "Garden"), data + "/projects/Garden"},
        {FileManager::GetFolder("web"), "https://host/files"},
        {FileManager::GetFolder("web", "a"), "https://host/files/a"},
        {FileManager::GetFile("savedElement", "Garden", "project"), data + "/projects/Garden/project.xml"},
        {FileManager::GetFile("dotted", "Garden", "project"), data + "/projects/Garden/project.xml"},
        {FileManager::GetFile("savedElement", "", "project"), data + "/projects/project.xml"},
        {FileManager::GetFile("any", "Garden", "notes"), data + "/projects/Garden/notes"},
        {FileManager::GetFolder("missing"), ""},
        {FileManager::GetFolder("missing", "Garden"), ""},
        {FileManager::GetFile("missing", "Garden", "project"), ""},
        // A file preset whose folder preset is unknown names no file (not one at the root).
        {FileManager::GetFile("orphan", "Garden", "project"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.composed, c.expected);
}

TEST_F(FileManagerTest, NamesMustBeSingleFolderAndFileNames) {
    struct Case {
        std::function<std::string()> compose;
        const char* what;
    };
    const Case cases[] = {
        {[] { return FileManager::GetFolder("projects", ".."); }, "folder .."},
        {[] { return FileManager::GetFolder("projects", "a/b"); }, "folder a/b"},
        {[] { return FileManager::GetFolder("projects", "a\\b"); }, "folder a\\b"},
        {[] { return FileManager::GetFile("savedElement", "../other", "project"); }, "file folder ../other"},
        {[] { return FileManager::GetFile("savedElement", "Garden", "../../etc/passwd"); }, "file name with /"},
        {[] { return FileManager::GetFile("savedElement", "Garden", ".."); }, "file name .."},
        {[] { return FileManager::GetFile("savedElement", "Garden", "."); }, "file name ."},
        {[] { return FileManager::GetFile("savedElement", "Garden", ""); }, "empty file name"},
        {[] { return FileManager::GetFile("savedElement", "Garden", "/"); }, "file name /"},
        // Without a format the empty name would give the project folder itself.
        {[] { return FileManager::GetFile("any", "Garden", ""); }, "empty file name, no format"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        EXPECT_EQ(c.compose(), "") << c.what;
        EXPECT_EQ(capture.CountContaining(Level::Error, "refused: a single name is expected"), 1) << c.what;
    }
}

TEST_F(FileManagerTest, CreateListAndDeleteProjectFolders) {
    for (const char* name : {"Garden", "Terrace", "/Yard"}) FileManager::CreateFolder("projects", name);
    TestSupport::WriteTextFile(Persistent() / "projects" / "loose.txt", "not a folder");
    EXPECT_EQ(FileManager::GetFolders("projects"), (std::vector<std::string>{"Garden", "Terrace", "Yard"}));

    Engine::Log::Capture capture;
    FileManager::DeleteFolder("projects", "Terrace");
    const std::string deleted = PersistentRoot() + "/projects/Terrace";
    EXPECT_TRUE(capture.Has(Level::Info, "Trying to delete folder: " + deleted));
    EXPECT_FALSE(fs::exists(deleted));
    EXPECT_EQ(FileManager::GetFolders("projects"), (std::vector<std::string>{"Garden", "Yard"}));
    EXPECT_TRUE(FileManager::FolderExists(PersistentRoot() + "/projects/Garden"));
    EXPECT_FALSE(FileManager::FolderExists(deleted));
    EXPECT_FALSE(FileManager::FolderExists(PersistentRoot() + "/projects/loose.txt"));
}

TEST_F(FileManagerTest, FolderOperationsRefuseWhatTheyMustNotTouch) {
    FileManager::CreateFolder("projects", "Garden");
    struct Case {
        std::function<void()> operation;
        const char* errorPart;
    };
    const Case cases[] = {
        {[] { FileManager::CreateFolder("missing", "x"); }, "Unable to find \"missing\" folder preset"},
        {[] { FileManager::DeleteFolder("missing", "x"); }, "Unable to find \"missing\" folder preset"},
        {[] { FileManager::DeleteFolder("projects", ".."); }, "refused: a single name is expected"},
        {[] { FileManager::DeleteFolder("projects", "Garden/.."); }, "refused: a single name is expected"},
        {[] { FileManager::DeleteFolder("projects", ""); }, "refused: a single name is expected"},
        {[] { FileManager::CreateFolder("projects", "../escape"); }, "refused: a single name is expected"},
        {[] { FileManager::CreateFolder("web", "x"); }, "not a local folder"},
        {[] { FileManager::DeleteFolder("web", "x"); }, "not a local folder"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        c.operation();
        EXPECT_EQ(capture.CountContaining(Level::Error, c.errorPart), 1) << c.errorPart;
    }
    EXPECT_TRUE(fs::is_directory(Persistent() / "projects" / "Garden"));
    EXPECT_FALSE(fs::exists(Persistent() / "escape"));
    EXPECT_FALSE(fs::exists("https:"));
}

// The first file preset of an id is the one used, by GetFile and GetFiles alike.
TEST_F(FileManagerTest, FirstFilePresetOfAnIdWins) {
    files->filePresets.push_back({"twice", "projects", "xml"});
    files->filePresets.push_back({"twice", "shipped", "txt"});
    files->filePresets.push_back({"savedElement", "shipped", "txt"});
    const fs::path garden = Persistent() / "projects" / "Garden";
    for (const char* name : {"a.xml", "b.txt"}) TestSupport::WriteTextFile(garden / name, "x");
    PutShipped("configs/Garden/c.txt", "x");

    EXPECT_EQ(FileManager::GetFile("twice", "Garden", "p"), PersistentRoot() + "/projects/Garden/p.xml");
    EXPECT_EQ(FileManager::GetFile("savedElement", "Garden", "p"), PersistentRoot() + "/projects/Garden/p.xml");
    EXPECT_EQ(FileManager::GetFiles("twice", "Garden"), (std::vector<std::string>{"a.xml"}));
    ASSERT_NE(FileManager::FindFilePreset("twice"), nullptr);
    EXPECT_EQ(FileManager::FindFilePreset("twice")->folderPreset, "projects");
}

// A "!" in a project's name is an ordinary character: the folder is created, listed and deleted,
// its files are found, checked and fetched.
TEST_F(FileManagerTest, ProjectNamesWithAnExclamationMark) {
    const std::vector<std::string> names = {"!", "Hey!!", "Wow!", "a!b"};  // sorted, as GetFolders gives them
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Engine::Log::Capture capture;
        FileManager::CreateFolder("projects", name);
        const fs::path folder = Persistent() / "projects" / name;
        ASSERT_TRUE(fs::is_directory(folder));

        const std::string file = FileManager::GetFile("savedElement", name, "project");
        EXPECT_EQ(file, PersistentRoot() + "/projects/" + name + "/project.xml");
        EXPECT_FALSE(FileManager::FileExists(file));
        TestSupport::WriteTextFile(folder / "project.xml", "<project name=\"" + name + "\"/>");
        EXPECT_TRUE(FileManager::FileExists(file));
        std::optional<bool> deferred;
        FileManager::FileExists(file, [&](bool exists) { deferred = exists; });
        EXPECT_EQ(deferred, std::optional<bool>(true));
        EXPECT_EQ(FileManager::GetFiles("savedElement", name), (std::vector<std::string>{"project.xml"}));

        Paths::ValidatePath(FileManager::GetFolder("projects", name) + "/scr/shots");
        EXPECT_TRUE(fs::is_directory(folder / "scr" / "shots"));
        EXPECT_EQ(capture.Count(Level::Info, "Creating path: " + (folder / "scr").string()), 1);

        std::optional<std::string> text;
        std::string error;
        Download::Text(file, [&](const std::string& got) { text = got; }, [&](const std::string& failure) { error = failure; });
        ASSERT_TRUE(FramesUntil([&] { return text || !error.empty(); }));
        EXPECT_EQ(text.value_or(error), "<project name=\"" + name + "\"/>");
        EXPECT_EQ(capture.CountContaining(Level::Error, ""), 0);
    }
    EXPECT_EQ(FileManager::GetFolders("projects"), names);
    FileManager::DeleteFolder("projects", "Wow!");
    EXPECT_FALSE(fs::exists(Persistent() / "projects" / "Wow!"));
    EXPECT_EQ(FileManager::GetFolders("projects"), (std::vector<std::string>{"!", "Hey!!", "a!b"}));
}

// Names that would reach beyond one project folder delete nothing: every sibling, its content and
// what lies beside the preset's folder survive.
TEST_F(FileManagerTest, DeleteFolderRefusesNamesBeyondOneProject) {
    const fs::path projects = Persistent() / "projects";
    const std::vector<fs::path> kept = {projects / "Garden" / "project.xml", projects / "Terrace" / "scr" / "a.png",
                                        Persistent() / "settings.txt", temp / "custom" / "beside.txt"};
    for (const fs::path& file : kept) TestSupport::WriteTextFile(file, "keep");
    // Through "rootless" a name would land at the file system's root. The name is one that exists
    // nowhere, so that even a regression cannot touch anything there.
    paths->folderPresets.push_back({"rootless", AccessType::SystemIO, PresetPath::Custom, ""});
    paths->folderPresets.push_back({"climbing", AccessType::SystemIO, PresetPath::PersistantAssets, "projects/../.."});
    const std::string nowhere = "rootless-" + temp.Path().filename().string();
    ASSERT_FALSE(fs::exists("/" + nowhere));
    struct Case {
        const char* preset;
        std::string name;
        const char* errorPart;
    };
    const Case cases[] = {
        {"projects", "", "refused: a single name is expected"},
        {"projects", "/", "refused: a single name is expected"},
        {"projects", "//", "refused: a single name is expected"},
        {"projects", ".", "refused: a single name is expected"},
        {"projects", "/.", "refused: a single name is expected"},
        {"projects", "..", "refused: a single name is expected"},
        {"projects", "/..", "refused: a single name is expected"},
        {"projects", "Garden/..", "refused: a single name is expected"},
        {"projects", "Garden/../Terrace", "refused: a single name is expected"},
        {"projects", "Garden\\..", "refused: a single name is expected"},
        {"projects", "../projects", "refused: a single name is expected"},
        {"projects", "Terrace/scr", "refused: a single name is expected"},
        {"rootless", nowhere, "the preset names no folder"},
        {"climbing", "x", "the preset names no folder"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        FileManager::DeleteFolder(c.preset, c.name);
        EXPECT_EQ(capture.CountContaining(Level::Error, c.errorPart), 1) << c.preset << " / " << c.name;
        EXPECT_EQ(capture.CountContaining(Level::Info, "Trying to delete folder"), 0) << c.name;
        for (const fs::path& file : kept) EXPECT_EQ(TestSupport::ReadTextFile(file), "keep") << c.name << ": " << file;
    }
    Engine::Log::Capture capture;
    FileManager::CreateFolder("rootless", nowhere);
    EXPECT_EQ(capture.CountContaining(Level::Error, "Cannot create a folder in \"rootless\": the preset names no folder"), 1);
    std::error_code ec;
    EXPECT_FALSE(fs::remove("/" + nowhere, ec));  // true only when it was made
}

TEST_F(FileManagerTest, ListingMissingAndUnknownFolders) {
    {
        Engine::Log::Capture capture;
        EXPECT_TRUE(FileManager::GetFolders("missing").empty());
        EXPECT_TRUE(FileManager::GetFiles("missing", "").empty());
        EXPECT_TRUE(capture.Lines().empty());
    }
    fs::remove_all(temp / "custom");  // made when the presets were validated
    Engine::Log::Capture capture;
    EXPECT_TRUE(FileManager::GetFolders("local").empty());
    EXPECT_TRUE(capture.Has(Level::Error, "Directory not found: " + (temp / "custom").string()));
    EXPECT_TRUE(FileManager::GetFolders("web").empty());
    EXPECT_TRUE(capture.Has(Level::Error, "Directory not found: https://host/files"));
}

TEST_F(FileManagerTest, FilesOfAPresetInNestedFolders) {
    const fs::path garden = Persistent() / "projects" / "Garden";
    for (const char* name : {"project.xml", "scr/one.xml", "scr/deep/two.xml", "notes.txt", "fakexml", "scr/three.XML"})
        TestSupport::WriteTextFile(garden / name, "x");
    EXPECT_EQ(FileManager::GetFiles("savedElement", "Garden"),
              (std::vector<std::string>{"project.xml", "scr/deep/two.xml", "scr/one.xml"}));
    EXPECT_EQ(FileManager::GetFiles("dotted", "Garden"), FileManager::GetFiles("savedElement", "Garden"));
    EXPECT_EQ(FileManager::GetFiles("any", "Garden").size(), 6u);
    EXPECT_TRUE(FileManager::GetFiles("savedElement", "../Garden").empty());
}

TEST_F(FileManagerTest, ListingInsideTheShippedArchive) {
    const std::string zip = (temp / "shipped.zip").string();
    ResourcesTest::WriteZip(zip, {{"configs/a.xml", "a"}, {"configs/sets/b.xml", "b"}, {"configs/sets/c.txt", "c"},
                                  {"configs/empty/", ""}, {"other/d.xml", "d"}});
    Engine::StorageRoots::SetShippedAssetsRoot(zip);
    EXPECT_EQ(FileManager::GetFiles("config", ""), (std::vector<std::string>{"a.xml", "sets/b.xml"}));
    EXPECT_EQ(FileManager::GetFiles("config", "sets"), (std::vector<std::string>{"b.xml"}));
    // The folder listing of the archive itself, through a preset at its root.
    paths->folderPresets.push_back({"archiveRoot", AccessType::SystemIO, PresetPath::StreamingAssets, ""});
    EXPECT_EQ(FileManager::GetFolders("archiveRoot"), (std::vector<std::string>{"configs", "other"}));
    paths->folderPresets.push_back({"jarred", AccessType::SystemIO, PresetPath::Custom, "jar:file://" + zip + "!/configs"});
    EXPECT_EQ(FileManager::GetFolders("jarred"), (std::vector<std::string>{"empty", "sets"}));
}

TEST_F(FileManagerTest, ImmediateExistenceCheck) {
    PutShipped("configs/a.xml", "a");
    const std::string zip = (temp / "pack.zip").string();
    ResourcesTest::WriteZip(zip, {{"inside/b.xml", "b"}});
    struct Case {
        std::string path;
        bool exists;
        bool warns;
    };
    const Case cases[] = {
        {(Shipped() / "configs/a.xml").string(), true, false},
        {"file://" + (Shipped() / "configs/a.xml").string(), true, false},
        {(Shipped() / "configs/none.xml").string(), false, false},
        {(Shipped() / "configs").string(), false, false},
        {zip + "!/inside/b.xml", true, false},
        {zip + "!/inside/none.xml", false, false},
        {"jar:file://" + zip + "!/inside/none.xml", true, true},
        {"http://127.0.0.1:1/none", true, true},
        {"https://127.0.0.1:1/none", true, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        EXPECT_EQ(FileManager::FileExists(c.path), c.exists) << c.path;
        EXPECT_EQ(capture.Count(Level::Warning, "Unable to check if file exists due to archive or WEB location"), c.warns ? 1 : 0)
            << c.path;
    }
}

TEST_F(FileManagerTest, DeferredCheckNormalisesDoubledSlashesBehindTheRoot) {
    const std::string data = PersistentRoot();
    const std::string shipped = ShippedRoot();
    struct Case {
        std::string path;
        std::string normalised;
    };
    const Case cases[] = {
        {data + "/a//b", data + "/a/b"},
        {data + "//a", data + "/a"},
        {data + "/a///b", data + "/a/b"},
        {shipped + "/x//y//z", shipped + "/x/y/z"},
        {"file:///somewhere//else", "file:///somewhere/else"},
        {"http://host/a//b", "http://host/a/b"},
        {"jar:file:///base.apk!/assets//db", "jar:file:///base.apk!/assets/db"},
        {"relative//path", "relative//path"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileManager::NormalizeExistencePath(c.path), c.normalised) << c.path;
}

TEST_F(FileManagerTest, DeferredCheckAnswersLocalPathsAtOnce) {
    PutShipped("configs/a.xml", "a");
    const std::string zip = (temp / "pack.zip").string();
    ResourcesTest::WriteZip(zip, {{"inside/b.xml", "b"}});
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {ShippedRoot() + "/configs//a.xml", true},
        {ShippedRoot() + "/configs/none.xml", false},
        {zip + "!/inside//b.xml", true},
        {zip + "!/inside/none.xml", false},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        std::optional<bool> answer;
        FileManager::FileExists(c.path, [&](bool exists) { answer = exists; });
        ASSERT_TRUE(answer.has_value()) << c.path;
        EXPECT_EQ(*answer, c.exists) << c.path;
        EXPECT_TRUE(capture.Has(Level::Info, FileManager::NormalizeExistencePath(c.path))) << c.path;
    }
}

TEST_F(FileManagerTest, DeferredCheckAsksForArchiveAndWebLocations) {
    IoTest::BypassProxies();
    TestHttpServer server({{"/there", {TestHttpServer::Response(200, "here")}}, {"/gone", {TestHttpServer::Response(404, "no")}}});
    const std::string zip = (temp / "pack.zip").string();
    ResourcesTest::WriteZip(zip, {{"inside/b.xml", "b"}});
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {"jar:file://" + zip + "!/inside/b.xml", true},
        {"jar:file://" + zip + "!/inside/none.xml", false},
        {server.Url("/there"), true},
        {server.Url("/gone"), false},
    };
    for (const Case& c : cases) {
        std::optional<bool> answer;
        FileManager::FileExists(c.path, [&](bool exists) { answer = exists; });
        EXPECT_FALSE(answer.has_value()) << c.path << " answered inside the call";
        ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); })) << c.path;
        EXPECT_EQ(*answer, c.exists) << c.path;
    }
}

}  // namespace
