// The printable target pages of the demo and their dataset: each page rates as trackable, the
// dataset reads back, and a view of one page is recognised as that page and no other.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ar/TargetTitles.h"
#include "content/ContentFiles.h"
#include "content/TargetPages.h"
#include "platform/resources/ImageCodec.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/tracking/TargetDataset.h"
#include "support/TestSupport.h"

namespace {

using Quorvel::Content::ContentFiles;
namespace TargetPages = Quorvel::Content::TargetPages;

TEST(TargetPages, EveryPageRatesAsTrackableAndTheDatasetReadsBack) {
    ContentFiles files;
    std::vector<TargetPages::PageRating> ratings;
    ASSERT_EQ(TargetPages::AddAll(files, &ratings), "");
    ASSERT_EQ(ratings.size(), TargetPages::PageNames().size());
    for (const auto& r : ratings) {
        EXPECT_GE(r.stars, 3) << r.name;
        for (const auto& w : r.warnings) EXPECT_EQ(w.find("repeat"), std::string::npos) << r.name << ": " << w;
        EXPECT_TRUE(files.Contains("ARSETS/" + r.name + ".png")) << r.name;
    }
    TestSupport::TempDir dir;
    for (const char* f : {"demo.xml", "demo.dat"}) {
        const auto* bytes = files.Find(std::string("ARSETS/") + f);
        ASSERT_TRUE(bytes) << f;
        std::ofstream(dir / f, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    }
    const auto dataset = Engine::Tracking::TargetDataset::Load((dir / "demo.xml").string());
    ASSERT_TRUE(dataset);
    ASSERT_EQ(dataset->Count(), int(TargetPages::PageNames().size()));
    for (int i = 0; i < dataset->Count(); ++i) {
        EXPECT_EQ(dataset->Info(i).name, TargetPages::PageNames()[std::size_t(i)]);
        EXPECT_NEAR(dataset->Info(i).widthM, 0.297, 1e-9);
    }

    // The AR view lists each page by its own title, in French and in English, not by its id.
    Quorvel::AR::TargetTitles titles;
    titles.Read((dir / "demo.xml").string());
    std::set<std::string> seen;
    for (const std::string& name : TargetPages::PageNames()) {
        const std::string french = titles.Title(name, "FR"), english = titles.Title(name, "EN");
        EXPECT_NE(french, Quorvel::AR::TargetTitles::Readable(name)) << name;
        EXPECT_NE(english, Quorvel::AR::TargetTitles::Readable(name)) << name;
        EXPECT_NE(english, french) << name;
        EXPECT_TRUE(seen.insert(french).second && seen.insert(english).second) << name << " shares a title";
    }

    // Each page seen square-on at half size (2 x 2 pixels averaged), at (64, 59) in the frame:
    // found as itself, its top-left corner at (63.5, 58.5).
    Engine::Tracking::ImageTracker tracker({600, 600, 320, 240});
    tracker.Activate(*dataset);
    for (int i = 0; i < dataset->Count(); ++i) {
        const auto decoded = Engine::ImageCodec::Decode(*files.Find("ARSETS/" + dataset->Info(i).name + ".png"));
        ASSERT_TRUE(decoded.Succeeded());
        const Engine::Picture& page = decoded.image;
        std::vector<std::uint8_t> frame(640 * 480, 128);
        for (int y = 0; y < page.height / 2; ++y)
            for (int x = 0; x < page.width / 2; ++x) {
                int sum = 0;
                for (int k = 0; k < 4; ++k) {
                    const std::uint8_t* p = page.Pixel(2 * x + k % 2, 2 * y + k / 2);
                    sum += (p[0] * 3 + p[1] * 6 + p[2]) / 10;
                }
                frame[std::size_t(y + 59) * 640 + std::size_t(x + 64)] = std::uint8_t(sum / 4);
            }
        tracker.Reset();
        const auto& poses = tracker.ProcessFrame({640, 480, 640, frame.data()});
        ASSERT_EQ(poses.size(), 1u) << dataset->Info(i).name;
        EXPECT_EQ(poses[0].target, dataset->Info(i).name);
        EXPECT_NEAR(poses[0].corners[0], 63.5, 1.5);
        EXPECT_NEAR(poses[0].corners[1], 58.5, 1.5);
        EXPECT_NEAR(poses[0].corners[4], 63.5 + 512, 1.5);
        EXPECT_NEAR(poses[0].corners[5], 58.5 + 362, 1.5);
    }
}

}  // namespace
