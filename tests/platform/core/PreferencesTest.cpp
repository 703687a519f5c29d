// The preferences store: values of any kind and content survive a save and a reopen; an
// interrupted or damaged file never costs the values saved before.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "support/TestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

using namespace Engine;

namespace {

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
    TestSupport::WriteTextFile(dir / "preferences.txt.tmp", "quorvel-preferences 1\ns\tscreen\tha");
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    EXPECT_EQ(Preferences::GetString("screen"), "main");
    Preferences::SetString("screen", "menu");
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    EXPECT_EQ(Preferences::GetString("screen"), "menu");
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.txt.tmp"));
}

TEST(Preferences, FailedSaveKeepsThePreviousFile) {
    TestSupport::TempDir dir;
    Preferences::Open(dir.Path());
    Preferences::SetString("screen", "main");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = TestSupport::ReadTextFile(dir / "preferences.txt");
    std::filesystem::create_directory(dir / "preferences.txt.tmp");  // the temporary file cannot be made

    Preferences::SetString("screen", "lost");
    Log::Capture capture;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(capture.CountContaining(Log::Level::Error, "the stored values were not saved"), 1);
    EXPECT_EQ(TestSupport::ReadTextFile(dir / "preferences.txt"), before);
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
