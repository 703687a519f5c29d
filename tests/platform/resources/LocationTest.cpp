#include <gtest/gtest.h>

#include <filesystem>

#include "ZipBuilder.h"
#include "platform/resources/Location.h"
#include "platform/resources/RelativePath.h"
#include "support/TestSupport.h"

namespace {

using Engine::Location;
using Engine::LocationKind;
using Engine::RelativePath;

struct NormalizeCase {
    const char* input;
    const char* expected;  // nullptr: refused
};

TEST(RelativePathTest, NormalizesOrRefuses) {
    const NormalizeCase cases[] = {
        {"a/b.txt", "a/b.txt"},
        {"a//b/./c/", "a/b/c"},
        {"./a", "a"},
        {"", ""},
        {".", ""},
        {"a\\b", "a/b"},
        {"a..b/c..", "a..b/c.."},
        {"..", nullptr},
        {"../a", nullptr},
        {"a/../../b", nullptr},
        {"a/..", nullptr},
        {"a\\..\\b", nullptr},
        {"/etc/passwd", nullptr},
        {"\\server\\share", nullptr},
        {"C:/Windows", nullptr},
        {"c:x", nullptr},
        {"file:/x", nullptr},
        {"./C:/x", nullptr},
        {".//e:", nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto result = RelativePath::Normalize(c.input, &error);
        if (c.expected) {
            ASSERT_TRUE(result.has_value()) << c.input << ": " << error;
            EXPECT_EQ(*result, c.expected) << c.input;
        } else {
            EXPECT_FALSE(result.has_value()) << c.input << " gave " << result.value_or("");
            EXPECT_FALSE(error.empty()) << c.input;
        }
    }
    EXPECT_FALSE(RelativePath::Normalize(std::string("a\0b", 3)).has_value());
}

TEST(RelativePathTest, JoinUsesOneSlash) {
    EXPECT_EQ(RelativePath::Join("root/", "/a"), "root/a");
    EXPECT_EQ(RelativePath::Join("root", "a"), "root/a");
    EXPECT_EQ(RelativePath::Join("/", "a"), "/a");
    EXPECT_EQ(RelativePath::Join("", "a"), "a");
    EXPECT_EQ(RelativePath::Join("x.zip!", "a/b"), "x.zip!/a/b");
}

struct ParseCase {
    const char* text;
    LocationKind kind;
    const char* path;
    const char* entry;
};

TEST(LocationTest, ParsesEveryForm) {
    const ParseCase cases[] = {
        {"/data/a b.txt", LocationKind::LocalFile, "/data/a b.txt", ""},
        {"relative/x.png", LocationKind::LocalFile, "relative/x.png", ""},
        {"/data/a%20b.txt", LocationKind::LocalFile, "/data/a%20b.txt", ""},  // plain paths are not URLs
        {"file:///data/a%20b.txt", LocationKind::LocalFile, "/data/a b.txt", ""},
        {"FILE:///data/x", LocationKind::LocalFile, "/data/x", ""},
        {"file://localhost/data/x", LocationKind::LocalFile, "/data/x", ""},
        {"file:/data/x", LocationKind::LocalFile, "/data/x", ""},
        {"/pack/assets.zip!/db/x.db", LocationKind::ArchiveEntry, "/pack/assets.zip", "db/x.db"},
        {"/pack/assets.zip!/db//./x.db", LocationKind::ArchiveEntry, "/pack/assets.zip", "db/x.db"},
        {"/pack/assets.zip!", LocationKind::ArchiveEntry, "/pack/assets.zip", ""},
        {"/pack/a!b.zip!/e", LocationKind::ArchiveEntry, "/pack/a!b.zip", "e"},
        {"/pack/a.zip!/x!/y", LocationKind::ArchiveEntry, "/pack/a.zip", "x!/y"},
        {"jar:file:///base.apk!/assets/db/x", LocationKind::ArchiveEntry, "/base.apk", "assets/db/x"},
        {"jar:file:///my%20app.apk!/a%20b/c%21d", LocationKind::ArchiveEntry, "/my app.apk", "a b/c!d"},
        {"file:///pack/a.zip!/e", LocationKind::ArchiveEntry, "/pack/a.zip", "e"},
        {"http://host/a//b", LocationKind::Web, "http://host/a//b", ""},
        {"HTTPS://host/x?q=1", LocationKind::Web, "HTTPS://host/x?q=1", ""},
    };
    for (const auto& c : cases) {
        const Location location = Location::Parse(c.text);
        EXPECT_EQ(location.kind, c.kind) << c.text << ": " << location.error;
        EXPECT_EQ(location.path, c.path) << c.text;
        EXPECT_EQ(location.entry, c.entry) << c.text;
        EXPECT_TRUE(location.error.empty()) << c.text;
    }
}

// "!" only separates behind an archive file; in a folder or file name it is an ordinary character.
TEST(LocationTest, ExclamationMarkInNamesThatAreNoArchive) {
    TestSupport::TempDir temp;
    const std::string base = temp.Path().string();
    TestSupport::WriteTextFile(temp / "Wow!" / "project.xml", "<project/>");
    std::filesystem::create_directories(temp / "Both");  // a folder "Both" beside "Both!"
    std::filesystem::create_directories(temp / "Both!");
    std::filesystem::create_directories(temp / "folder.zip");  // a folder, whatever its name says
    ResourcesTest::WriteZip(base + "/pack.bin", {{"e.txt", "in the pack"}});  // an archive under any name
    ResourcesTest::WriteZip(base + "/Wow!/inner.zip", {{"e.txt", "inner"}});
    const struct {
        std::string text;
        LocationKind kind;
        std::string path;
        std::string entry;
    } cases[] = {
        {base + "/Wow!", LocationKind::LocalFile, base + "/Wow!", ""},
        {base + "/Wow!/project.xml", LocationKind::LocalFile, base + "/Wow!/project.xml", ""},
        {base + "/Wow!/not-yet/project.xml", LocationKind::LocalFile, base + "/Wow!/not-yet/project.xml", ""},
        {base + "/Both!/x", LocationKind::LocalFile, base + "/Both!/x", ""},
        {base + "/folder.zip!/x", LocationKind::LocalFile, base + "/folder.zip!/x", ""},
        {base + "/Missing!/x", LocationKind::LocalFile, base + "/Missing!/x", ""},
        {"file://" + base + "/Wow!/project.xml", LocationKind::LocalFile, base + "/Wow!/project.xml", ""},
        {"file://" + base + "/Wow%21/project.xml", LocationKind::LocalFile, base + "/Wow!/project.xml", ""},
        {base + "/pack.bin!/e.txt", LocationKind::ArchiveEntry, base + "/pack.bin", "e.txt"},
        {base + "/pack.bin!", LocationKind::ArchiveEntry, base + "/pack.bin", ""},
        {base + "/Wow!/inner.zip!/e.txt", LocationKind::ArchiveEntry, base + "/Wow!/inner.zip", "e.txt"},
        {base + "/Missing.ZIP!/e.txt", LocationKind::ArchiveEntry, base + "/Missing.ZIP", "e.txt"},
        // In a "jar:" URL the first "!" separates; a "!" of a name is written %21 there.
        {"jar:file://" + base + "/Wow%21/inner.zip!/e.txt", LocationKind::ArchiveEntry, base + "/Wow!/inner.zip", "e.txt"},
        {"jar:file://" + base + "/Wow!/inner.zip!/e.txt", LocationKind::ArchiveEntry, base + "/Wow", "inner.zip!/e.txt"},
    };
    for (const auto& c : cases) {
        const Location location = Location::Parse(c.text);
        EXPECT_EQ(location.kind, c.kind) << c.text << ": " << location.error;
        EXPECT_EQ(location.path, c.path) << c.text;
        EXPECT_EQ(location.entry, c.entry) << c.text;
    }
}

TEST(LocationTest, RefusesWhatNamesNothingSafe) {
    const char* refused[] = {
        "",
        "/pack/a.zip!/../outside",
        "/pack/a.zip!/db/../../outside",
        "/pack/a.zip!//etc/passwd",
        "jar:file:///base.apk!/%2e%2e/x",
        "jar:file:///base.apk!/a/..%2F..%2Fx",
        "jar:file:///base.apk",
        "jar:http://host/x.jar!/a",
        "file://otherhost/x",
        "file://localhostx/x",
        "file://",
        "file:///a%2",
        "file:///a%zz",
        "file:///a%00b",
        "ftp://host/x",
        "content://media/1",
        "!/entry",
    };
    for (const char* text : refused) {
        const Location location = Location::Parse(text);
        EXPECT_EQ(location.kind, LocationKind::Invalid) << text << " gave path " << location.path << " entry " << location.entry;
        EXPECT_FALSE(location.error.empty()) << text;
    }
}

TEST(LocationTest, PercentEncodingRoundTrips) {
    const std::string name = "a b/c!d%e#f/\xC3\xA9t\xC3\xA9.png";
    const std::string encoded = Location::PercentEncodePath(name);
    EXPECT_EQ(encoded, "a%20b/c%21d%25e%23f/%C3%A9t%C3%A9.png");
    EXPECT_EQ(Location::PercentDecode(encoded).value_or("?"), name);

    const Location inJar = Location::Parse("jar:file:///x.apk!/" + encoded);
    EXPECT_EQ(inJar.kind, LocationKind::ArchiveEntry);
    EXPECT_EQ(inJar.entry, name);
}

}  // namespace
