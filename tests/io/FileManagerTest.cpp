#include <gtest/gtest.h>

#include "IoTestScene.h"
#include "platform/resources/StorageRoots.h"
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
