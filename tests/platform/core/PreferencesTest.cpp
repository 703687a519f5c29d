// The preferences store: values of any kind and content survive a save and a reopen; an
// interrupted or damaged file never costs the values saved before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "support/TestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

using namespace Engine;

namespace {

// Only the listed names are in the folder (no temporary file left behind).
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes beyond `bytes` fail (EFBIG) while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

struct TextCase {
    const char* name;
    std::string key;
    std::string value;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

const TextCase textCases[] = {
    {"Plain", "stateName", "ShowHide"},
    {"Empty", "empty", ""},
    {"EmptyKey", "", "value of the empty key"},
    {"Newlines", "multi\nline", "first\nsecond\r\nthird\n"},
    {"Separators", "a=b;c", "x=1|y@Z#All\tz"},
    {"Backslashes", "path\\to", "C:\\dir\\n\\\\"},
    {"Utf8", "état", "Portail coulissant — blanc cassé ✓"},
    {"ControlBytes", std::string("k\x01\x7f", 3), std::string("\0mid\0", 5)},
    {"InvalidUtf8", "\xff\xfe", "\xc3\x28\x80"},
    {"LooksLikeTheFile", "end", "quorvel-preferences 1\nend\n"},
};

class PreferencesText : public testing::TestWithParam<TextCase> {};

TEST_P(PreferencesText, RoundTripsThroughTheFile) {
    const TextCase& c = GetParam();
    TestSupport::TempDir dir;
    Preferences::Open(dir.Path());
    Preferences::SetString(c.key, c.value);
    Preferences::SetString("neighbour", "kept");
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    EXPECT_TRUE(Preferences::HasKey(c.key));
    EXPECT_EQ(Preferences::GetString(c.key, "missing"), c.value);
    EXPECT_EQ(Preferences::GetString("neighbour"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Texts, PreferencesText, testing::ValuesIn(textCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(Preferences, NumbersRoundTripExactly) {
    TestSupport::TempDir dir;
    Preferences::Open(dir.Path());
    const int ints[] = {0, -1, 42, INT_MAX, INT_MIN};
    const float floats[] = {0.1f, -0.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 123456.789f, INFINITY};
    for (int i = 0; i < 5; ++i) Preferences::SetInt("i" + std::to_string(i), ints[i]);
    for (int i = 0; i < 7; ++i) Preferences::SetFloat("f" + std::to_string(i), floats[i]);
    Preferences::SetFloat("nan", NAN);
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Preferences::GetInt("i" + std::to_string(i), 7), ints[i]);
    for (int i = 0; i < 7; ++i) {
        const float read = Preferences::GetFloat("f" + std::to_string(i), 7.0f);
        EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << floats[i];
    }
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
}

TEST(Preferences, KindsDefaultsAndDeletion) {
    TestSupport::TempDir dir;
    Preferences::Open(dir.Path());
    Preferences::SetInt("count", 3);
    EXPECT_EQ(Preferences::GetString("count", "text"), "text") << "another kind reads as the default";
    EXPECT_FLOAT_EQ(Preferences::GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
    Preferences::SetString("count", "three");  // replaces the integer
    EXPECT_EQ(Preferences::GetInt("count", -1), -1);
    EXPECT_EQ(Preferences::GetString("count"), "three");

    Preferences::SetFloat("scale", 0.2f);
    Preferences::DeleteKey("count");
    EXPECT_FALSE(Preferences::HasKey("count"));
    EXPECT_TRUE(Preferences::HasKey("scale"));
    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 1);
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    EXPECT_FALSE(Preferences::HasKey("scale"));
    EXPECT_FALSE(Preferences::HasKey("unsaved")) << "opening reads the file, dropping what was not saved";
}

TEST(Preferences, LeftoverTemporaryFileDoesNotReplaceTheSavedValues) {
    TestSupport::TempDir dir;
    Preferences::Open(dir.Path());
    Preferences::SetString("screen", "main");
    ASSERT_TRUE(Preferences::Save());
    // A save cut short before its rename leaves a partial temporary file behind.
    const std::filesystem::path leftover = dir / ".preferences.txt.tmp-0badc0de";
    TestSupport::WriteTextFile(leftover, "quorvel-preferences 1\ns\tscreen\tha");
    std::filesystem::last_write_time(leftover, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    EXPECT_EQ(Preferences::GetString("screen"), "main");
    Preferences::SetString("screen", "menu");
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    EXPECT_EQ(Preferences::GetString("screen"), "menu");
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST(Preferences, FailedSaveKeepsThePreviousFile) {
    TestSupport::TempDir dir;
    Preferences::Open(dir.Path());
    Preferences::SetString("screen", "main");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = TestSupport::ReadTextFile(dir / "preferences.txt");

    // A file size limit stands for a full disk: the write fails part way, even for root.
    Preferences::SetString("screen", std::string(100000, 'l'));
    Log::Capture capture;
    bool saved = true;
    {
        const FileSizeLimit limit(4096);
        saved = Preferences::Save();
    }
    EXPECT_FALSE(saved);
    // The line names the cause, as the system reports it.
    EXPECT_EQ(capture.CountContaining(Log::Level::Error, "(Cannot write: " + std::generic_category().message(EFBIG) +
                                                             "); the stored values were not saved"),
              1);
    EXPECT_EQ(TestSupport::ReadTextFile(dir / "preferences.txt"), before);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"preferences.txt"});
}

// Two copies of the application saving into one folder, killed while they save: every read,
// during the saves and after, finds one complete file.
TEST(Preferences, TwoSaversInTwoProcessesLeaveOneCompleteFile) {
    TestSupport::TempDir dir;
    auto startSaver = [&dir](const std::string& name) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        Log::SetDefaultSinkEnabled(false);
        Preferences::Open(dir.Path());
        for (int round = 0;; ++round) {
            Preferences::SetString("writer", name);
            Preferences::SetInt("round", round);
            Preferences::SetString("payload", std::string(static_cast<std::size_t>(20000 + round % 7 * 3000), name[0]));
            Preferences::Save();
        }
    };
    const pid_t first = startSaver("A");
    ASSERT_GT(first, 0);
    const pid_t second = startSaver("B");
    ASSERT_GT(second, 0);

    auto checkOneComplete = [&dir] {
        if (!std::filesystem::exists(dir / "preferences.txt")) return;
        Log::Capture capture;
        ASSERT_TRUE(Preferences::Open(dir.Path()));
        const std::string writer = Preferences::GetString("writer");
        ASSERT_TRUE(writer == "A" || writer == "B") << writer;
        const std::string payload = Preferences::GetString("payload");
        ASSERT_FALSE(payload.empty());
        EXPECT_EQ(payload.find_first_not_of(writer[0]), std::string::npos);
    };
    for (int check = 0; check < 40; ++check) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        checkOneComplete();
    }
    ::kill(first, SIGKILL);
    ::kill(second, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::waitpid(second, nullptr, 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "preferences.txt"));
    checkOneComplete();
}

TEST(Preferences, AFolderInPlaceOfTheFileIsNamedAsSuch) {
    TestSupport::TempDir dir;
    std::filesystem::create_directories(dir / "preferences.txt");
    Log::Capture capture;
    EXPECT_FALSE(Preferences::Open(dir.Path()));
    EXPECT_EQ(capture.Count(Log::Level::Warning,
                            "Preferences: " + (dir / "preferences.txt").string() + " is a folder; starting with no stored values"),
              1);
    EXPECT_EQ(capture.CountContaining(Log::Level::Warning, "damaged"), 0);
    // Saving cannot replace a folder, and says why.
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(capture.CountContaining(Log::Level::Error, std::generic_category().message(EISDIR)), 2);
}

TEST(Preferences, SavingWithoutAFolderIsRefused) {
    Log::Capture capture;
    Preferences::SetString("key", "value");
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(capture.Has(Log::Level::Warning, "Preferences: no folder is open; nothing was saved"));
}

struct DamageCase {
    const char* name;
    std::string content;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, ReadsAsEmptyWithAWarningAndCanBeSavedAgain) {
    TestSupport::TempDir dir;
    TestSupport::WriteTextFile(dir / "preferences.txt", GetParam().content);
    Log::Capture capture;
    EXPECT_FALSE(Preferences::Open(dir.Path()));
    EXPECT_EQ(capture.CountContaining(Log::Level::Warning, "is damaged; starting with no stored values"), 1);
    EXPECT_FALSE(Preferences::HasKey("screen"));
    Preferences::SetString("screen", "fresh");
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    EXPECT_EQ(Preferences::GetString("screen"), "fresh");
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedFile,
    testing::Values(DamageCase{"Garbage", "\x89PNG\r\n\x1a\n"}, DamageCase{"NoHeader", "s\tscreen\tmain\nend\n"},
                    DamageCase{"CutBeforeTheEnd", "quorvel-preferences 1\ns\tscreen\tmain\n"},
                    DamageCase{"LineAfterTheEnd", "quorvel-preferences 1\nend\ns\tscreen\tmain\n"},
                    DamageCase{"UnknownKind", "quorvel-preferences 1\nq\tscreen\tmain\nend\n"},
                    DamageCase{"BadEscape", "quorvel-preferences 1\ns\tscreen\tma\\qin\nend\n"},
                    DamageCase{"CutEscape", "quorvel-preferences 1\ns\tscreen\tmain\\x4\nend\n"},
                    DamageCase{"BadInteger", "quorvel-preferences 1\ni\tscreen\t12a\nend\n"},
                    DamageCase{"IntegerTooLarge", "quorvel-preferences 1\ni\tscreen\t99999999999\nend\n"},
                    DamageCase{"BadFloat", "quorvel-preferences 1\nf\tscreen\t1,5\nend\n"},
                    DamageCase{"MissingValue", "quorvel-preferences 1\ns\tscreen\nend\n"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
