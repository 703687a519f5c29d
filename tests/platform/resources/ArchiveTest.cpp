#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/TestSupport.h"
#include "ZipBuilder.h"
#include "platform/core/Log.h"
#include "platform/resources/Archive.h"

namespace {

using Engine::Archive;
using Engine::Log::Level;

class ArchiveTest : public testing::Test {
protected:
    std::string Build(const std::vector<ResourcesTest::ZipItem>& items, const std::string& name = "a.zip") {
        const std::string path = (temp / name).string();
        ResourcesTest::WriteZip(path, items);
        return path;
    }
    TestSupport::TempDir temp;
};

TEST_F(ArchiveTest, ListsFilesAndFoldersWithSizes) {
    const std::string path = Build({{"readme.txt", "hello"}, {"empty/", ""}, {"db/deep/x.bin", std::string(1000, 'x')}});
    std::string error;
    auto archive = Archive::Open(path, &error);
    ASSERT_TRUE(archive) << error;

    std::set<std::tuple<std::string, std::uint64_t, bool>> listed;
    for (const auto& entry : archive->Entries()) listed.insert({entry.name, entry.size, entry.isFolder});
    const std::set<std::tuple<std::string, std::uint64_t, bool>> expected = {
        {"readme.txt", 5, false}, {"empty", 0, true}, {"db", 0, true}, {"db/deep", 0, true}, {"db/deep/x.bin", 1000, false}};
    EXPECT_EQ(listed, expected);

    EXPECT_TRUE(archive->Exists("readme.txt"));
    EXPECT_TRUE(archive->Exists("db/deep"));  // only implied by its file
    EXPECT_TRUE(archive->IsFolder("db/deep/"));
    EXPECT_FALSE(archive->IsFolder("readme.txt"));
    EXPECT_FALSE(archive->Exists("missing.txt"));
    EXPECT_FALSE(archive->Exists("db/dee"));
}

TEST_F(ArchiveTest, ReadsEntriesWithinTheSizeLimit) {
    const std::string path = Build({{"a.txt", "content"}, {"big.bin", std::string(5000, 'b')}, {"dir/", ""}});
    auto archive = Archive::Open(path);
    ASSERT_TRUE(archive);
    std::vector<std::uint8_t> bytes;
    std::string error;

    ASSERT_TRUE(archive->Read("./a.txt", 100, bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "content");

    struct Failure {
        const char* name;
        std::uint64_t limit;
        const char* errorPart;
    };
    const Failure failures[] = {
        {"big.bin", 4999, "size limit"},
        {"missing.txt", 100, "not found"},
        {"dir", 100, "folder"},
        {"../a.txt", 100, "refused"},
    };
    for (const auto& failure : failures) {
        bytes = {1, 2, 3};
        error.clear();
        Engine::Log::Capture capture;
        EXPECT_FALSE(archive->Read(failure.name, failure.limit, bytes, error)) << failure.name;
        EXPECT_NE(error.find(failure.errorPart), std::string::npos) << failure.name << ": " << error;
        EXPECT_TRUE(bytes.empty()) << failure.name;
    }
    ASSERT_TRUE(archive->Read("big.bin", 5000, bytes, error)) << error;
    EXPECT_EQ(bytes.size(), 5000u);
}

TEST_F(ArchiveTest, ClimbingEntryNamesAreLeftOutWithAnErrorLine) {
    const std::string path = Build({{"../evil.txt", "x"}, {"ok/../../evil2.txt", "x"}, {"/abs.txt", "x"}, {"good.txt", "g"}});
    Engine::Log::Capture capture;
    auto archive = Archive::Open(path);
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->Entries().size(), 1u);
    EXPECT_EQ(archive->Entries()[0].name, "good.txt");
    EXPECT_EQ(capture.CountContaining(Level::Error, "refused"), 3);
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(archive->Read("evil.txt", 100, bytes, error));
    EXPECT_FALSE(archive->Read("abs.txt", 100, bytes, error));
}

TEST_F(ArchiveTest, OpenArchivesAreCachedUntilTheFileChanges) {
    const std::string path = Build({{"v.txt", "one"}});
    auto first = Archive::Open(path);
    auto again = Archive::Open((temp / "." / "a.zip").string());
    EXPECT_EQ(first.get(), again.get());

    // Rewritten with another size: the cache opens the new file.
    Build({{"v.txt", "second"}});
    auto reopened = Archive::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened.get(), first.get());
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(reopened->Read("v.txt", 100, bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
    // The holder of the old archive can still read from it.
    ASSERT_TRUE(first->Read("v.txt", 100, bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "one");
}

TEST_F(ArchiveTest, UnopenableFilesGiveErrors) {
    TestSupport::WriteTextFile(temp / "not.zip", "definitely not a zip archive");
    std::filesystem::create_directories(temp / "folder.zip");
    const std::string cases[] = {(temp / "missing.zip").string(), (temp / "not.zip").string(), (temp / "folder.zip").string()};
    for (const auto& path : cases) {
        std::string error;
        EXPECT_FALSE(Archive::Open(path, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

}  // namespace
