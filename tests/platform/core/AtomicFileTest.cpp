/*
 * Checks that Engine::WriteFileAtomic and Engine::CopyFileAtomic either replace a file completely
 * or leave the old one as it was. The tests work in a temporary folder of their own, bring about a
 * success or a failure, and then compare the file contents and usually the folder listing, so that
 * a forgotten temporary file is a failure too. Where messages matter, a log capture is created
 * before the call that should log. One test changes a limit and a signal handler of the whole
 * process, and must restore both before it checks anything.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/TestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::Log::Level;

// Only the listed names are in the folder (no temporary file left behind).
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so sorting makes the list comparable with a
    // literal. Hidden files and subfolders are listed too, but not what lies inside subfolders.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, WritesAndReplaces) {
    TestSupport::TempDir temp;
    const std::string path = (temp / "prefs.txt").string();
    ASSERT_TRUE(Engine::WriteFileAtomic(path, std::string_view("first")));
    EXPECT_EQ(TestSupport::ReadTextFile(path), "first");
    ::chmod(path.c_str(), 0640);
    // Replacing a file through a rename brings in a new file with its own permissions, so the mode
    // set just before has to be carried over to it.
    ASSERT_TRUE(Engine::WriteFileAtomic(path, std::string_view("second, longer")));
    EXPECT_EQ(TestSupport::ReadTextFile(path), "second, longer");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask removes the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Empty content is a valid write: it must leave an existing file of zero length, not be taken
    // for an error.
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
    // Here the content itself can be written, and only the last step fails, so the temporary file
    // already exists and has to be removed again.
    EXPECT_FALSE(Engine::WriteFileAtomic((temp / "target").string(), std::string_view("new"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(capture.CountContaining(Level::Error, "Cannot write"), 1);
    EXPECT_EQ(TestSupport::ReadTextFile(temp / "target" / "inside.txt"), "kept");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"target"});

    // No folder to write into.
    EXPECT_FALSE(Engine::WriteFileAtomic((temp / "missing" / "x.txt").string(), std::string_view("new")));
    // The unchanged listing also shows that the missing parent folder was not created.
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"target"});
}

TEST(AtomicFileTest, FailedWriteLeavesTheOldFileIntact) {
    TestSupport::TempDir temp;
    const std::string path = (temp / "project.xml").string();
    TestSupport::WriteTextFile(path, "old content");
    // A file size limit makes the write of the temporary file fail part way, even for root.
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
    // the write call returns an error instead, so this has to come before the limit is lowered.
    auto* previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so even an unprivileged process may
    // raise the soft one again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // 100000 bytes are well over the limit of 4096. The result is only stored here, because the
    // limit would also hit files written by the test framework; the checks wait until it is
    // lifted.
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
    // As 31 is odd, the bytes run through all 256 values before repeating, so zero bytes and line
    // ends are included and any text treatment of the data would show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
    TestSupport::WriteTextFile(temp / "catalogue.db", big);
    TestSupport::WriteTextFile(temp / "copy.db", "old copy");
    ASSERT_TRUE(Engine::CopyFileAtomic((temp / "catalogue.db").string(), (temp / "copy.db").string()));
    EXPECT_EQ(TestSupport::ReadTextFile(temp / "copy.db"), big);

    Engine::Log::Capture capture;
    EXPECT_FALSE(Engine::CopyFileAtomic((temp / "missing.db").string(), (temp / "copy.db").string()));
    // A folder exists and can be named as a source, but it is not a file to copy. Both refusals
    // must leave the earlier copy untouched.
    EXPECT_FALSE(Engine::CopyFileAtomic(temp.Path().string(), (temp / "copy.db").string()));
    EXPECT_EQ(TestSupport::ReadTextFile(temp / "copy.db"), big);
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"catalogue.db", "copy.db"}));
}

// Leftovers of killed writes go when their folder is next written; everything else stays.
TEST(AtomicFileTest, OldLeftoversOfKilledWritesAreRemovedAndNothingElse) {
    TestSupport::TempDir temp;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    auto put = [&](const std::string& name, bool makeOld) {
        TestSupport::WriteTextFile(temp / name, "content of " + name);
        // Writing sets the modification time to now, so the file can be given its old time only
        // afterwards.
        if (makeOld) fs::last_write_time(temp / name, old);
    };
    // The full pattern is a dot, a name, ".tmp-" and eight lowercase hexadecimal digits. These
    // three match and are an hour old; their number appears in the log message checked at the end.
    const char* removed[] = {".catalogue.db.tmp-0123abcd", ".preferences.txt.tmp-ffffffff", ".x.tmp-00000000"};
    const char* kept[] = {
        "catalogue.db",                 // the files themselves
        "catalogue.db.tmp-0123abcd",    // no leading dot: not ours
        ".catalogue.db.tmp-0123ABCD",   // capitals: not ours
        ".catalogue.db.tmp-0123abc",    // seven digits
        ".catalogue.db.tmp-0123abcde",  // nine digits
        "..tmp-01234567",                 // no name
        ".catalogue.db.tmp-0123abcg",   // not hexadecimal
        ".catalogue.db.temp-0123abcd",
        ".hidden",
    };
    for (const char* name : removed) put(name, true);
    // These are made just as old as the removed ones, so only their names can save them.
    for (const char* name : kept) put(name, true);
    put(".fresh.db.tmp-89abcdef", false);  // a write that may still be under way
    // A folder and a link of the pattern are not files of ours.
    fs::create_directories(temp / ".folder.tmp-01234567" / "inside");
    // Creating the inner folder changed this folder's modification time, so the old time is set
    // last. Its name and age then match, and only its being a folder protects it.
    fs::last_write_time(temp / ".folder.tmp-01234567", old);
    // The link leads to a regular file that was aged above, so a check that follows links would
    // take it for an old leftover.
    fs::create_symlink(temp / "catalogue.db", temp / ".link.tmp-76543210");
    TestSupport::WriteTextFile(temp / "sub" / ".deep.db.tmp-0123abcd", "below");
    fs::last_write_time(temp / "sub" / ".deep.db.tmp-0123abcd", old);

    Engine::Log::Capture capture;
    // The file written has none of the leftovers' names: the cleanup covers the whole folder, not
    // just earlier writes of the same file.
    ASSERT_TRUE(Engine::WriteFileAtomic((temp / "project.xml").string(), std::string_view("new")));
    for (const char* name : removed) EXPECT_FALSE(fs::exists(temp / name)) << name;
    for (const char* name : kept) EXPECT_EQ(TestSupport::ReadTextFile(temp / name), std::string("content of ") + name) << name;
    EXPECT_TRUE(fs::exists(temp / ".fresh.db.tmp-89abcdef"));
    EXPECT_TRUE(fs::exists(temp / ".folder.tmp-01234567" / "inside"));
    EXPECT_TRUE(fs::is_symlink(temp / ".link.tmp-76543210"));
    EXPECT_TRUE(fs::exists(temp / "catalogue.db"));
    EXPECT_TRUE(fs::exists(temp / "sub" / ".deep.db.tmp-0123abcd"));
    EXPECT_EQ(TestSupport::ReadTextFile(temp / "project.xml"), "new");
    EXPECT_TRUE(capture.Has(Level::Info, "Removed 3 leftover temporary files in " + temp.Path().string()));
}

// Writers of one file in several threads: each write has its own temporary file, so the file
// always holds one writer's complete content and no temporary file is left.
TEST(AtomicFileTest, ConcurrentWritersOfOneFileNeverMixTheirContents) {
    TestSupport::TempDir temp;
    const std::string path = (temp / "shared.txt").string();
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (char mark : {'a', 'b', 'c'}) {
        // The mark is captured by value because the loop variable is gone after each round, while
        // the thread goes on running. The path, flag and counter are shared by reference and
        // outlive the joins.
        writers.emplace_back([&, mark] {
            const std::string content(50000, mark);
            while (!stop)
                if (!Engine::WriteFileAtomic(path, std::string_view(content))) ++failures;
        });
    }
    for (int check = 0; check < 50; ++check) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        const std::string seen = TestSupport::ReadTextFile(path);
        if (seen.empty()) continue;  // not written yet
        ASSERT_EQ(seen.size(), 50000u);
        // Each writer uses a single letter, so a mixture would show as a second letter, and a
        // partial file as a size other than 50000.
        EXPECT_EQ(seen.find_first_not_of(seen[0]), std::string::npos);
    }
    // The writers loop until this flag is set, so it must come before the joins. The failure count
    // and the folder listing are final only after them.
    stop = true;
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"shared.txt"});
}

}  // namespace
