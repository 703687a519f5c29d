#include <gtest/gtest.h>

#include "IoTestScene.h"
#include "io/PathText.h"
#include "io/Paths.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

using Engine::Log::Level;
using Quorvel::IO::AccessType;
using Quorvel::IO::FolderPreset;
using Quorvel::IO::Paths;
using Quorvel::IO::PresetPath;

class PathsTest : public IoTest::IoTestScene {
protected:
    Paths* AddPaths(AccessType access, PresetPath root, std::vector<FolderPreset> presets = {}) {
        Engine::SceneObject* object = runtime.CreateObject("paths");
        object->SetActive(false);
        Paths* paths = object->AddComponent<Paths>();
        paths->defaultAccessType = access;
        paths->defaultPresetPath = root;
        paths->folderPresets = std::move(presets);
        object->SetActive(true);  // wakes: becomes the instance and validates the presets
        return paths;
    }
};

TEST_F(PathsTest, AddSubfolderJoinsWithOneSlash) {
    struct Case {
        const char* base;
        const char* sub;
        const char* expected;
    };
    const Case cases[] = {
        {"a/", "/b", "a/b"}, {"a", "", "a/"}, {"", "b", "/b"}, {"a//", "b", "a/b"},
        {"a", "//b", "a//b"}, {"a", "b/c", "a/b/c"}, {"", "", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths::AddSubfolder(c.base, c.sub), c.expected) << c.base << " + " << c.sub;
}

TEST_F(PathsTest, FolderPathsFromAccessRootAndSubfolder) {
    AddPaths(AccessType::SystemIO, PresetPath::PersistantAssets);
    const std::string shipped = ShippedRoot();
    const std::string data = PersistentRoot();
    struct Case {
        AccessType access;
        PresetPath root;
        std::string sub;
        std::string expected;
    };
    const Case cases[] = {
        {AccessType::SystemIO, PresetPath::PersistantAssets, "", data},
        {AccessType::SystemIO, PresetPath::PersistantAssets, "x", data + "/x"},
        {AccessType::localWWW, PresetPath::StreamingAssets, "db", shipped + "/db"},
        {AccessType::Default, PresetPath::Default, "x", data + "/x"},
        {AccessType::SystemIO, PresetPath::Custom, "/any/where", "/any/where"},
        {AccessType::HTTPS, PresetPath::Custom, "host/dir", "https://host/dir"},
        {AccessType::HTTP, PresetPath::Custom, "host/dir", "http://host/dir"},
        {AccessType::HTTP, PresetPath::StreamingAssets, "", "http://" + shipped},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths::GetFolderPath(c.access, c.root, c.sub), c.expected) << c.sub;
    }
    EXPECT_EQ(Paths::GetFolderPath(PresetPath::StreamingAssets, "db"), shipped + "/db");
    EXPECT_EQ(Paths::GetFolderPath(PresetPath::StreamingAssets), shipped);
    EXPECT_EQ(Paths::GetFolderPath(AccessType::HTTPS, PresetPath::Custom), "https://");

    const FolderPreset projects{"projects", AccessType::Default, PresetPath::PersistantAssets, "projects"};
    EXPECT_EQ(Paths::GetFolderPath(projects), data + "/projects");
    EXPECT_EQ(Paths::GetFolderPath(projects, "/Garden"), data + "/projects/Garden");
    EXPECT_EQ(Paths::GetFolderPath(projects, ""), data + "/projects/");
}

TEST_F(PathsTest, DefaultsOfTheInstanceAndWithoutOne) {
    // No instance: Default stays Default, which is no root and no prefix.
    EXPECT_EQ(Paths::GetFolderPath(AccessType::Default, PresetPath::Default, "plain"), "plain");
    AddPaths(AccessType::HTTPS, PresetPath::Custom);
    EXPECT_EQ(Paths::GetFolderPath(AccessType::Default, PresetPath::Default, "host/x"), "https://host/x");
    // A default root of Custom behaves as Custom.
    EXPECT_EQ(Paths::GetFolderPath(AccessType::SystemIO, PresetPath::Default, "y"), "y");
}

TEST_F(PathsTest, FolderPathIsLoggedInDevelopmentBuildsOnly) {
    for (const bool development : {false, true}) {
        Engine::Log::SetDevelopmentBuild(development);
        Engine::Log::Capture capture;
        Paths::GetFolderPath(AccessType::SystemIO, PresetPath::Custom, "somewhere");
        EXPECT_EQ(capture.Count(Level::Info, "Requested folderpath is somewhere"), development ? 1 : 0);
    }
    Engine::Log::SetDevelopmentBuild(false);
}

TEST_F(PathsTest, FilePathHasExactlyOneSlash) {
    AddPaths(AccessType::SystemIO, PresetPath::PersistantAssets);
    const std::string data = PersistentRoot();
    struct Case {
        PresetPath root;
        std::string rel;
        std::string expected;
    };
    const Case cases[] = {
        {PresetPath::PersistantAssets, "a.txt", data + "/a.txt"},
        {PresetPath::PersistantAssets, "/a.txt", data + "/a.txt"},
        {PresetPath::Custom, "/abs/a.txt", "/abs/a.txt"},
        {PresetPath::Custom, "rel/a.txt", "/rel/a.txt"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        EXPECT_EQ(Paths::GetFilePath(AccessType::SystemIO, c.root, c.rel), c.expected);
        EXPECT_TRUE(capture.Has(Level::Info, "Requested filepath is " + c.expected));
    }
    // Behind "http://" (already ending with "/") nothing is added.
    EXPECT_EQ(Paths::GetFilePath(AccessType::HTTP, PresetPath::Custom, "host/a"), "http://host/a");
    EXPECT_EQ(Paths::GetFilePath(AccessType::HTTPS, PresetPath::Custom, "/host/a"), "https://host/a");
}

TEST_F(PathsTest, PartsClimbingOutOfTheirRootAreRefused) {
    AddPaths(AccessType::SystemIO, PresetPath::PersistantAssets);
    const FolderPreset projects{"projects", AccessType::Default, PresetPath::PersistantAssets, "projects"};
    const FolderPreset custom{"web", AccessType::HTTPS, PresetPath::Custom, "host/files"};
    struct Case {
        std::function<std::string()> compose;
        const char* what;
    };
    const Case cases[] = {
        {[] { return Paths::GetFolderPath(AccessType::SystemIO, PresetPath::PersistantAssets, "../outside"); }, "root/.."},
        {[] { return Paths::GetFolderPath(PresetPath::StreamingAssets, "a/../../b"); }, "shipped/.."},
        {[&] { return Paths::GetFolderPath(projects, ".."); }, "preset/.."},
        {[&] { return Paths::GetFolderPath(custom, "..\\x"); }, "custom preset/.."},
        {[] { return Paths::GetFilePath(AccessType::SystemIO, PresetPath::PersistantAssets, "../x.txt"); }, "file/.."},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        EXPECT_EQ(c.compose(), "") << c.what;
        EXPECT_EQ(capture.CountContaining(Level::Error, "refused: it climbs out of its folder"), 1) << c.what;
    }
    // Names that merely contain dots are fine.
    EXPECT_EQ(Paths::GetFolderPath(projects, "my..project"), PersistentRoot() + "/projects/my..project");
}

// The checks every persistent path goes through, on their own: a control character (NUL
// included) counts as climbing out, so ".." followed by a NUL is caught here as well.
TEST(PathTextTest, ClimbingOutAndStayingInside) {
    using Quorvel::IO::PathText;
    struct Case {
        std::string path;
        bool climbs;
        bool staysInside;
    };
    const Case cases[] = {
        {"a/b.txt", false, true},
        {"my..project/...", false, true},
        {"db//catalogue.db", false, true},
        {"..", true, false},
        {"a/../b", true, false},
        {"a\\..\\b", true, false},
        {std::string("..\0/x", 5), true, false},
        {std::string("a/..\0", 5), true, false},
        {std::string("a\0b", 3), true, false},
        {"a\tb", true, false},
        {"a\nb", true, false},
        {"a\x7f", true, false},
        {"/etc/passwd", false, false},
        {"\\\\server\\share", false, false},
        {"C:/Windows", false, false},
        {"c:x", false, false},
        {"", false, false},
        {"1:x", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathText::ClimbsOut(c.path), c.climbs) << c.path;
        EXPECT_EQ(PathText::StaysInside(c.path), c.staysInside) << c.path;
    }
    // Single names refuse control characters as well.
    for (const char* name : {"garden", "my..project", "état"}) EXPECT_TRUE(PathText::IsSingleName(name)) << name;
    for (const char* name : {"a\tb", "a\nb", "\x1b[2J", "..", "."}) EXPECT_FALSE(PathText::IsSingleName(name)) << name;
}

TEST_F(PathsTest, ValidatePathCreatesEveryMissingFolder) {
    const fs::path target = temp / "made" / "of" / "parts";
    Engine::Log::Capture capture;
    Paths::ValidatePath(target.string() + "/");
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(capture.Has(Level::Info, "Creating path: " + (temp / "made").string()));
    EXPECT_TRUE(capture.Has(Level::Info, "Creating path: " + target.string()));
    EXPECT_TRUE(capture.Has(Level::Info, "parts : 5"));
    // Existing folders are not created again.
    EXPECT_EQ(capture.CountContaining(Level::Info, "Creating path: "), 3);
    capture.Clear();
    Paths::ValidatePath("file://" + target.string());
    EXPECT_EQ(capture.CountContaining(Level::Info, "Creating path: "), 0);
    Paths::ValidatePath("file://" + (temp / "by-url").string());
    EXPECT_TRUE(fs::is_directory(temp / "by-url"));
}

TEST_F(PathsTest, ValidatePathLeavesArchiveAndWebLocationsAlone) {
    TestSupport::WriteTextFile(temp / "pack.zip", "not read");
    const std::string base = temp.Path().string();
    const std::string untouched[] = {
        "jar:file://" + base + "/jarred/x",
        "http://" + base + "/web/x",
        "https://" + base + "/secure/x",
        "//" + base.substr(1) + "/network/x",
        base + "/pack.zip!/inside/x",
    };
    Engine::Log::Capture capture;
    for (const std::string& path : untouched) Paths::ValidatePath(path);
    EXPECT_EQ(capture.CountContaining(Level::Info, "Creating path: "), 0);
    for (const char* name : {"jarred", "web", "secure", "network", "pack.zip!", "http:", "jar:file:"})
        EXPECT_FALSE(fs::exists(temp / name)) << name;
}

TEST_F(PathsTest, ValidatePathReportsAFolderItCannotCreate) {
    TestSupport::WriteTextFile(temp / "file", "in the way");
    Engine::Log::Capture capture;
    Paths::ValidatePath((temp / "file" / "below").string());
    EXPECT_EQ(capture.CountContaining(Level::Error, "Cannot create folder " + (temp / "file").string()), 1);
    EXPECT_FALSE(fs::exists(temp / "file" / "below"));
}

TEST_F(PathsTest, WakingUpRegistersAndValidatesEveryPreset) {
    Paths* paths = AddPaths(AccessType::SystemIO, PresetPath::PersistantAssets,
                            {
                                {"projects", AccessType::Default, PresetPath::Default, "projects"},
                                {"arData", AccessType::SystemIO, PresetPath::PersistantAssets, "ar/data"},
                                {"web", AccessType::HTTPS, PresetPath::Custom, "host/files"},
                            });
    EXPECT_EQ(Paths::instance, paths);
    EXPECT_TRUE(fs::is_directory(Persistent() / "projects"));
    EXPECT_TRUE(fs::is_directory(Persistent() / "ar" / "data"));
    EXPECT_FALSE(fs::exists(temp / "host"));
    ASSERT_NE(Paths::FindFolderPreset("arData"), nullptr);
    EXPECT_EQ(Paths::FindFolderPreset("arData")->subFolder, "ar/data");
    EXPECT_EQ(Paths::FindFolderPreset("ARDATA"), nullptr);

    runtime.DestroyImmediate(paths->GetObject());
    EXPECT_EQ(Paths::instance, nullptr);
}

TEST_F(PathsTest, FirstPresetOfAnIdWins) {
    AddPaths(AccessType::SystemIO, PresetPath::PersistantAssets,
             {{"twice", AccessType::SystemIO, PresetPath::PersistantAssets, "first"},
              {"twice", AccessType::SystemIO, PresetPath::PersistantAssets, "second"}});
    ASSERT_NE(Paths::FindFolderPreset("twice"), nullptr);
    EXPECT_EQ(Paths::FindFolderPreset("twice")->subFolder, "first");
}

}  // namespace
