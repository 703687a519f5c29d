// Dataset files: what is written reads back the same, a damaged or mismatched pair is refused
// with a reason (and leaves no half-read dataset), and the builder's rating tells poor pictures.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "SyntheticScene.h"
#include "platform/core/Log.h"
#include "platform/tracking/DatasetBuilder.h"
#include "support/TestSupport.h"

using namespace Engine::Tracking;
using namespace TrackingTest;

namespace {

// Hands over the Mat's own pixel pointer, so the Mat must stay alive as long as the view is used.
// The step is the row length in bytes, which can be larger than the column count.
GrayView ViewOf(const cv::Mat& m) { return {m.cols, m.rows, int(m.step), m.data}; }

// The order of adding fixes the indices that other tests rely on: page_a is 0 and page_b is 1. The
// pictures are named locals so that their pixels outlive the views. EXPECT is used because gtest's
// ASSERT macros return without a value and do not compile in a function that returns one.
TargetDataset TwoTargets() {
    TargetDataset d;
    const cv::Mat a = RichPicture(1), b = RichPicture(2, {600, 600});
    EXPECT_TRUE(AddTarget(d, "page_a", ViewOf(a), 0.297, nullptr));
    EXPECT_TRUE(AddTarget(d, "page_b", ViewOf(b), 0.21, nullptr));
    return d;
}

// A file that cannot be opened gives an empty vector, not an error. Binary mode keeps the platform
// from translating line ends, so sizes and offsets match the file on disk.
std::vector<char> Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes when the function returns, so the bytes are written
// out before a following Load opens the file.
void Put(const std::filesystem::path& p, const std::vector<char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(DatasetFiles, SavedDatasetReadsBackWithNamesSizesAndFeatures) {
    TestSupport::TempDir dir;
    const auto written = TwoTargets();
    ASSERT_TRUE(written.Save((dir / "set").string()));
    ASSERT_TRUE(std::filesystem::exists(dir / "set.xml"));
    ASSERT_TRUE(std::filesystem::exists(dir / "set.dat"));
    // Either file of the pair, or the bare name without an extension, must lead to the same
    // dataset.
    for (const std::string path : {"set.xml", "set.dat", "set"}) {
        auto read = TargetDataset::Load((dir / path).string());
        ASSERT_TRUE(read) << path;
        ASSERT_EQ(read->Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const auto w = written.Info(i), r = read->Info(i);
            EXPECT_EQ(r.name, w.name);
            EXPECT_DOUBLE_EQ(r.widthM, w.widthM);
            // The height is allowed a tiny difference, while the width must match to within a few
            // units in the last place.
            EXPECT_NEAR(r.heightM, w.heightM, 1e-9);
            EXPECT_EQ(r.widthPx, w.widthPx);
            EXPECT_EQ(r.heightPx, w.heightPx);
            EXPECT_EQ(r.featureCount, w.featureCount);
            // The equality above would also hold for two targets without features; this floor
            // rules that out.
            EXPECT_GT(r.featureCount, 300);
        }
        EXPECT_EQ(read->Find("page_b"), 1);
        EXPECT_EQ(read->Find("page_c"), -1);
    }
    EXPECT_NE(TestSupport::ReadTextFile(dir / "set.xml").find("name=\"page_a\""), std::string::npos);
}

// One way to spoil a good pair. The apply function receives the folder that holds an intact
// set.xml and set.dat, and the reason is looked for both in the error text and in the log.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& dir)> apply;
    const char* reason;  // part of the error text
};
// gtest finds this by argument lookup and prints the case name; without it a failing case would be
// shown as raw bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }


class DamagedDataset : public ::testing::TestWithParam<Damage> {};

// Each case saves a fresh good pair in its own folder, damages it and loads it, so no case sees
// another's damage.
TEST_P(DamagedDataset, IsRefusedWithAReason) {
    TestSupport::TempDir dir;
    ASSERT_TRUE(TwoTargets().Save((dir / "set").string()));
    GetParam().apply(dir.Path());
    // Capturing starts after the save and the damage, so only messages from the load are counted.
    Engine::Log::Capture log;
    std::string error;
    EXPECT_FALSE(TargetDataset::Load((dir / "set.xml").string(), &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // Exactly one: the reason must be logged, and not repeated on the way out of the load.
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Error, GetParam().reason), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDataset,
    ::testing::Values(
        Damage{"no_data_file", [](const auto& d) { std::filesystem::remove(d / "set.dat"); }, "cannot read"},
        Damage{"no_description", [](const auto& d) { std::filesystem::remove(d / "set.xml"); }, "cannot read"},
        Damage{"description_not_xml", [](const auto& d) { TestSupport::WriteTextFile(d / "set.xml", "hello"); },
               "cannot read"},
        Damage{"other_xml", [](const auto& d) { TestSupport::WriteTextFile(d / "set.xml", "<Catalogue/>"); },
               "not an image target dataset"},
        Damage{"truncated_data",
               [](const auto& d) {
                   // The first half still starts with the right magic, so the refusal has to come
                   // from the missing rest and not from the file type check.
                   auto b = Bytes(d / "set.dat");
                   b.resize(b.size() / 2);
                   Put(d / "set.dat", b);
               },
               "truncated or damaged"},
        Damage{"wrong_magic",
               [](const auto& d) {
                   auto b = Bytes(d / "set.dat");
                   // Only the first byte changes and the length stays the same, so the magic alone
                   // decides.
                   b[0] = 'X';
                   Put(d / "set.dat", b);
               },
               "not a dataset data file"},
        Damage{"huge_keypoint_count",
               [](const auto& d) {
                   // The first target's name length sits after magic, version and count; set an
                   // absurd name length instead, which must not be believed.
                   auto b = Bytes(d / "set.dat");
                   // The length of page_a is 6. If it is stored low byte first, setting these two
                   // bytes makes it 65535.
                   b[12] = char(0xff);
                   b[13] = char(0xff);
                   Put(d / "set.dat", b);
               },
               "truncated or damaged"},
        Damage{"trailing_bytes",
               [](const auto& d) {
                   // Everything before the extra byte is intact, so the reader must also check
                   // that it has reached the end of the file.
                   auto b = Bytes(d / "set.dat");
                   b.push_back(0);
                   Put(d / "set.dat", b);
               },
               "trailing bytes"},
        Damage{"description_names_unknown_target",
               [](const auto& d) {
                   // Well-formed and with a valid size, but the data file holds only page_a and
                   // page_b.
                   TestSupport::WriteTextFile(d / "set.xml",
                                              "<ImageTargetDataset version=\"1\"><ImageTarget name=\"other\" "
                                              "size=\"0.2 0.1\"/></ImageTargetDataset>");
               },
               "has no data"},
        Damage{"no_printed_size",
               [](const auto& d) {
                   // The name does exist in the data file, so the size is the only thing left to
                   // refuse.
                   TestSupport::WriteTextFile(d / "set.xml",
                                              "<ImageTargetDataset version=\"1\"><ImageTarget name=\"page_a\" "
                                              "size=\"-1\"/></ImageTargetDataset>");
               },
               "no printed size"},
        Damage{"no_target",
               [](const auto& d) {
                   // The root element is the right one, unlike in the other_xml case, but it has
                   // no children.
                   TestSupport::WriteTextFile(d / "set.xml", "<ImageTargetDataset version=\"1\"/>");
               },
               "names no target"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(DatasetFiles, AFailedSaveLeavesTheDataFileThatWasThere) {
    TestSupport::TempDir dir;
    ASSERT_TRUE(TwoTargets().Save((dir / "set").string()));
    // The snapshot is compared byte for byte after the failed save. The other dataset holds a
    // different picture, so new data left in place would show up.
    const auto before = Bytes(dir / "set.dat");
    TargetDataset other;
    const cv::Mat c = RichPicture(9);
    ASSERT_TRUE(AddTarget(other, "page_c", ViewOf(c), 0.3, nullptr));
    // A folder holding a file where the description goes: it cannot be replaced, so the save
    // fails after the data file was written, and must put the old data file back.
    std::filesystem::remove(dir / "set.xml");
    std::filesystem::create_directory(dir / "set.xml");
    // The inner file matters: an empty folder could be removed like a file, a filled one cannot.
    TestSupport::WriteTextFile(dir / "set.xml" / "keep", "x");
    Engine::Log::Capture log;
    std::string error;
    EXPECT_FALSE(other.Save((dir / "set").string(), &error));
    EXPECT_NE(error.find("set.xml"), std::string::npos) << error;
    EXPECT_EQ(Bytes(dir / "set.dat"), before);
    // A new pair whose description cannot be written leaves no data file behind.
    std::filesystem::create_directory(dir / "new.xml");
    // Here there is no earlier data file to restore, so undoing the save means deleting the new
    // one.
    TestSupport::WriteTextFile(dir / "new.xml" / "keep", "x");
    EXPECT_FALSE(other.Save((dir / "new").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dat"));
    // Save does not create a missing parent folder; it fails.
    EXPECT_FALSE(other.Save((dir / "missing-folder" / "set").string()));
}

// The picture is a function so that it is drawn when its test runs, not when the suite is
// registered. Note the field order: the upper star limit comes before the lower one, so "5, 4"
// means four or five stars.
struct RatingCase {
    const char* name;
    std::function<cv::Mat()> picture;
    int maxStars;
    int minStars;
    const char* warning;  // part of a warning, or "" for none expected
};
void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }


class PictureRating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(PictureRating, RatesAndWarns) {
    TargetDataset d;
    Suitability s;
    Engine::Log::Capture log;
    // The picture is a temporary, but it lives until the call has returned, so the view stays
    // valid for as long as AddTarget runs.
    ASSERT_TRUE(AddTarget(d, "p", ViewOf(GetParam().picture()), 0.3, &s));
    EXPECT_LE(s.stars, GetParam().maxStars);
    EXPECT_GE(s.stars, GetParam().minStars);
    const std::string expected = GetParam().warning;
    bool found = false;
    // The empty check is needed because find("") matches every string, which would count any
    // warning as the expected one.
    for (const auto& w : s.warnings) found = found || (!expected.empty() && w.find(expected) != std::string::npos);
    if (expected.empty()) {
        // front() is evaluated only when the expectation fails, and then there is at least one
        // warning.
        EXPECT_TRUE(s.warnings.empty()) << s.warnings.front();
    } else {
        EXPECT_TRUE(found) << "no warning containing '" << expected << "'";
        // The warning must reach the log as well as the returned list.
        EXPECT_GE(log.CountContaining(Engine::Log::Level::Warning, expected), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRating,
    ::testing::Values(RatingCase{"rich", [] { return RichPicture(1); }, 5, 4, ""},
                      RatingCase{"low_texture", [] { return PlainPicture(); }, 2, 0, "cover only"},
                      RatingCase{"texture_in_one_corner",
                                 [] {
                                     // The textured corner is 200 x 140 of 800 x 566 pixels, about
                                     // 6 % of the area; the rest is flat grey.
                                     cv::Mat m(566, 800, CV_8UC1, cv::Scalar(200));
                                     RichPicture(3, {200, 140}).copyTo(m(cv::Rect(0, 0, 200, 140)));
                                     return m;
                                 },
                                 3, 0, "cover only"},
                      RatingCase{"repetitive", [] { return TiledPicture(); }, 2, 0, "repeat elsewhere"},
                      RatingCase{"flat", [] { return cv::Mat(300, 300, CV_8UC1, cv::Scalar(128)); }, 0, 0,
                                 "few features"}),
    [](const ::testing::TestParamInfo<RatingCase>& info) { return std::string(info.param.name); });

// The order of calls matters. The name p is refused with bad widths and without pixels, then
// accepted, which shows that a refused call does not reserve the name; only then can the second p
// fail as a duplicate.
TEST(DatasetBuilder, RefusesBadInput) {
    TargetDataset d;
    const cv::Mat pic = RichPicture(1);
    Engine::Log::Capture log;
    std::string error;
    EXPECT_FALSE(AddTarget(d, "p", ViewOf(pic), 0.0, nullptr, &error));
    EXPECT_FALSE(AddTarget(d, "p", ViewOf(pic), -1.0, nullptr, &error));
    EXPECT_FALSE(AddTarget(d, "p", GrayView{}, 0.3, nullptr, &error));
    EXPECT_FALSE(AddTarget(d, "", ViewOf(pic), 0.3, nullptr, &error));
    EXPECT_TRUE(AddTarget(d, "p", ViewOf(pic), 0.3, nullptr, &error));
    EXPECT_FALSE(AddTarget(d, "p", ViewOf(pic), 0.3, nullptr, &error));
    // Checked before the next call, which gets the same error string.
    EXPECT_NE(error.find("already"), std::string::npos);
    EXPECT_FALSE(AddTargetFromFile(d, "/nonexistent/picture.png", 0.3, nullptr, &error));
    EXPECT_EQ(d.Count(), 1);
}

// The target name is the file name without folder and extension, with its space kept.
TEST(DatasetBuilder, NamesTargetsAfterThePictureFile) {
    TestSupport::TempDir dir;
    ASSERT_TRUE(cv::imwrite((dir / "Brochure page.png").string(), RichPicture(4)));
    TargetDataset d;
    ASSERT_TRUE(AddTargetFromFile(d, (dir / "Brochure page.png").string(), 0.25, nullptr));
    EXPECT_EQ(d.Info(0).name, "Brochure page");
    EXPECT_DOUBLE_EQ(d.Info(0).widthM, 0.25);
}

}  // namespace

#include "platform/tracking/CameraSettings.h"

namespace {

TEST(CameraSettingsFile, ReadsTheIntrinsicsAndRefusesBadOnes) {
    TestSupport::TempDir dir;
    // Whole numbers such as 610 must be accepted beside decimal ones.
    TestSupport::WriteTextFile(dir / "good.json", R"({"fx": 612.5, "fy": 610, "cx": 319.5, "cy": 241})");
    const auto k = Engine::Tracking::ReadCameraSettings((dir / "good.json").string());
    ASSERT_TRUE(k);
    EXPECT_DOUBLE_EQ(k->fx, 612.5);
    EXPECT_DOUBLE_EQ(k->cy, 241.0);
    Engine::Log::Capture log;
    // In turn: empty text, an array instead of an object, a missing cy, a zero focal length, and a
    // number given as a string.
    for (const char* text : {"", "[1,2]", R"({"fx": 600, "fy": 600, "cx": 320})", R"({"fx": 0, "fy": 600, "cx": 1, "cy": 1})",
                             R"({"fx": "600", "fy": 600, "cx": 1, "cy": 1})"}) {
        TestSupport::WriteTextFile(dir / "bad.json", text);
        EXPECT_FALSE(Engine::Tracking::ReadCameraSettings((dir / "bad.json").string())) << text;
    }
    EXPECT_FALSE(Engine::Tracking::ReadCameraSettings((dir / "none.json").string()));
    // Five bad texts and one missing file, each logged once, make six.
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Error, "Camera settings"), 6);
    const auto d = Engine::Tracking::DefaultIntrinsics(640, 480);
    // 320 / tan(30°) = 554.26, a horizontal field of view of 60 degrees for a width of 640.
    EXPECT_NEAR(d.fx, 554.26, 0.01);
    EXPECT_DOUBLE_EQ(d.cx, 320.0);
}

}  // namespace
