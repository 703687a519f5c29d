#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/TestSupport.h"
#include "platform/core/Log.h"
#include "platform/resources/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::Log::Level;

// Only the listed names are in the folder (no temporary file left behind).
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, WritesAndReplaces) {
    TestSupport::TempDir temp;
    const std::string path = (temp / "prefs.txt").string();
    ASSERT_TRUE(Engine::WriteFileAtomic(path, std::string_view("first")));
    EXPECT_EQ(TestSupport::ReadTextFile(path), "first");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(Engine::WriteFileAtomic(path, std::string_view("second, longer")));
    EXPECT_EQ(TestSupport::ReadTextFile(path), "second, longer");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    ASSERT_TRUE(Engine::WriteFileAtomic(path, std::string_view("")));
    EXPECT_EQ(TestSupport::ReadTextFile(path), "");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"prefs.txt"});
}

TEST(AtomicFileTest, FailedRenameLeavesTheDestinationAlone) {
    TestSupport::TempDir temp;
    // The destination is a folder with content: the rename over it must fail.
    fs::create_directories(temp / "target");
    TestSupport::WriteTextFile(temp / "target" / "inside.txt", "kept");
    Engine::Log::Capture capture;
    std::string error;
    EXPECT_FALSE(Engine::WriteFileAtomic((temp / "target").string(), std::string_view("new"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(capture.CountContaining(Level::Error, "Cannot write"), 1);
    EXPECT_EQ(TestSupport::ReadTextFile(temp / "target" / "inside.txt"), "kept");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"target"});

    // No folder to write into.
    EXPECT_FALSE(Engine::WriteFileAtomic((temp / "missing" / "x.txt").string(), std::string_view("new")));
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"target"});
}

TEST(AtomicFileTest, FailedWriteLeavesTheOldFileIntact) {
    TestSupport::TempDir temp;
    const std::string path = (temp / "project.xml").string();
    TestSupport::WriteTextFile(path, "old content");
    // A file size limit makes the write of the temporary file fail part way, even for root.
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = Engine::WriteFileAtomic(path, std::string(100000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
    EXPECT_EQ(TestSupport::ReadTextFile(path), "old content");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"project.xml"});
}

TEST(AtomicFileTest, CopiesAndRefusesMissingSources) {
    TestSupport::TempDir temp;
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
    TestSupport::WriteTextFile(temp / "catalogue.db", big);
    TestSupport::WriteTextFile(temp / "copy.db", "old copy");
    ASSERT_TRUE(Engine::CopyFileAtomic((temp / "catalogue.db").string(), (temp / "copy.db").string()));
    EXPECT_EQ(TestSupport::ReadTextFile(temp / "copy.db"), big);

    Engine::Log::Capture capture;
    EXPECT_FALSE(Engine::CopyFileAtomic((temp / "missing.db").string(), (temp / "copy.db").string()));
    EXPECT_FALSE(Engine::CopyFileAtomic(temp.Path().string(), (temp / "copy.db").string()));
    EXPECT_EQ(TestSupport::ReadTextFile(temp / "copy.db"), big);
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"catalogue.db", "copy.db"}));
}

}  // namespace
