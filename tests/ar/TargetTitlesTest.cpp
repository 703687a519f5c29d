// Target names as a person reads them: the dataset's own titles in French and English, else the
// id made readable.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ArTestScene.h"
#include "ar/DatasetLibrary.h"
#include "ar/TargetTitles.h"

using Quorvel::AR::TargetTitles;

namespace {

// Runs of underscores and hyphens become one space, those at the ends vanish, and a first ASCII
// letter is capitalised: "__salon--2027_" gives "Salon 2027". The é of "élan" is no ASCII letter
// and stays as it is.
TEST(TargetTitles, IdsAreMadeReadable) {
    const std::pair<const char*, const char*> cases[] = {
        {"page_portail", "Page portail"},
        {"page_garde_corps", "Page garde corps"},
        {"rich", "Rich"},
        {"__salon--2027_", "Salon 2027"},
        {"Portail", "Portail"},
        {"élan_vert", "élan vert"},
        {"", ""},
        {"___", ""},
    };
    for (const auto& [id, readable] : cases) EXPECT_EQ(TargetTitles::Readable(id), readable) << id;
}

class TargetTitlesFile : public ArTest::ArTestScene {};

TEST_F(TargetTitlesFile, TheDatasetsTitlesComeFirstInTheLanguageAsked) {
    const std::string xml = MakeDataset(temp / "pages", {"page_portail", "page_cloture", "page_mur"});
    // The titles a dataset's author adds to the description.
    std::ifstream in(xml);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Closed before the same file is written again below.
    in.close();
    // Inserts the attributes right behind the name attribute of that target. The closing quote in
    // the key keeps a name from matching a longer one that starts with it.
    auto add = [&text](const std::string& name, const std::string& attributes) {
        const std::string key = "name=\"" + name + "\"";
        text.insert(text.find(key) + key.size(), " " + attributes);
    };
    add("page_portail", "title=\"Portails battants\" title_en=\"Swing gates\"");
    add("page_cloture", "title=\"Clôtures\"");
    TestSupport::WriteTextFile(xml, text);
    ASSERT_TRUE(Quorvel::AR::DatasetLibrary::IsReadable(xml)) << "titles do not stop the dataset loading";

    TargetTitles titles;
    titles.Read(xml);
    // The title in the language asked comes first, then the plain title, then the readable id.
    // page_cloture has no title_en, so English gets the French title; ailleurs is not in the
    // dataset at all.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"page_portail", "FR", "Portails battants"},
        {"page_portail", "EN", "Swing gates"},
        {"page_cloture", "EN", "Clôtures"},
        {"page_mur", "FR", "Page mur"},
        {"page_mur", "EN", "Page mur"},
        {"ailleurs", "FR", "Ailleurs"},
    };
    for (const auto& [id, language, title] : cases) EXPECT_EQ(titles.Title(id, language), title) << id << " " << language;
}

// Neither a broken nor an absent description throws; both leave no titles behind.
TEST_F(TargetTitlesFile, AnUnreadableDescriptionGivesReadableIds) {
    TestSupport::WriteTextFile(temp / "broken.xml", "<ImageTarget name=\"x\" title=");
    TargetTitles titles;
    titles.Read((temp / "broken.xml").string());
    titles.Read((temp / "missing.xml").string());
    EXPECT_EQ(titles.Title("page_portail", "FR"), "Page portail");
}

}  // namespace
