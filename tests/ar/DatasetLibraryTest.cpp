// The AR screen's dataset list gathered from several folders: each dataset once, nested folders
// searched, broken files left out with a warning, the command line's dataset added at the end.
#include <gtest/gtest.h>

#include "ArTestScene.h"
#include "ar/DatasetLibrary.h"
#include "platform/core/Log.h"

using Quorvel::AR::DatasetLibrary;
namespace fs = std::filesystem;

namespace {

class DatasetLibraryTest : public ArTest::ArTestScene {
protected:
    // The two datasets are made under "made", which is not among the listed folders, so a test
    // sees only what it places itself. They differ in their target names and number, hence in
    // content, although they show the same picture.
    DatasetLibraryTest() {
        original = MakeDataset(temp / "made" / "gates", {"gate_a"});
        other = MakeDataset(temp / "made" / "fences", {"fence_a", "fence_b"});
    }

    // A copy of a made dataset's two files as FOLDER/NAME.xml and .dat.
    std::string Place(const std::string& xml, const fs::path& folder, const std::string& name) const {
        // Existing files are overwritten, which lets a test replace a broken description by a good
        // one at the same path.
        fs::create_directories(folder);
        fs::path dat = xml;
        dat.replace_extension(".dat");
        fs::copy_file(xml, folder / (name + ".xml"), fs::copy_options::overwrite_existing);
        fs::copy_file(dat, folder / (name + ".dat"), fs::copy_options::overwrite_existing);
        return (folder / (name + ".xml")).string();
    }

    fs::path Folder(const char* name) const { return temp / name; }
    // The order matters, as the expected lists follow it. Nothing creates these folders up front:
    // one that no test has filled does not exist.
    std::vector<std::string> Folders() const {
        return {Folder("shipped").string(), Folder("extracted").string(), Folder("device").string()};
    }

    std::string original, other;
};

TEST_F(DatasetLibraryTest, ListsEveryFolderNestedFoldersIncludedInFolderOrder) {
    const std::string shipped = Place(original, Folder("shipped"), "demo");
    // Two levels down, so looking only at a folder's direct children would miss it.
    const std::string device = Place(other, Folder("device") / "client" / "2027", "salon");
    EXPECT_EQ(DatasetLibrary::List(Folders(), ""), (std::vector<std::string>{shipped, device}));
}

TEST_F(DatasetLibraryTest, ADatasetFoundSeveralTimesIsListedOnce) {
    // The shipped copy is the one expected in the list because its folder is searched first.
    const std::string shipped = Place(original, Folder("shipped"), "demo");
    // Extracted into the data folder, copied onto the device under another name, and named on
    // the command line through another spelling of its path.
    Place(original, Folder("extracted"), "demo");
    // The same bytes under another file name: comparing names alone would list this copy as a
    // second dataset.
    Place(original, Folder("device"), "copie");
    // The "." makes this a different string for the same file, so comparing path texts would not
    // be enough either.
    const std::string sameFile = (Folder("shipped") / "." / "demo.xml").string();
    EXPECT_EQ(DatasetLibrary::List(Folders(), sameFile), (std::vector<std::string>{shipped}));
}

TEST_F(DatasetLibraryTest, DatasetsSharingANameAreBothListed) {
    const std::string shipped = Place(original, Folder("shipped"), "demo");
    // Same file name but other content: a name met before is no reason to drop a dataset.
    const std::string device = Place(other, Folder("device"), "demo");
    EXPECT_EQ(DatasetLibrary::List(Folders(), ""), (std::vector<std::string>{shipped, device}));
}

TEST_F(DatasetLibraryTest, BrokenFilesAreLeftOutWithAWarning) {
    const std::string good = Place(original, Folder("device"), "bon");
    struct Case {
        const char* name;
        const char* xml;  // null: a copy of a good description
        bool withData;
    };
    // Four ways to be broken: text that is not XML, an empty description, a good description
    // without its data file, and a well-formed description whose target is not in the data.
    const Case cases[] = {
        {"texte", "ce n'est pas un jeu de cibles", true},
        {"vide", "", true},
        {"sans_donnees", nullptr, false},
        {"cible_inconnue", "<QCARConfig><Tracking><ImageTarget name=\"personne\" size=\"0.2 0.1\"/></Tracking></QCARConfig>", true},
    };
    for (const auto& c : cases) {
        fs::path xml = Folder("device") / (std::string(c.name) + ".xml");
        // The test is on the pointer, not the text: the empty string of "vide" is not null and so
        // writes an empty file, while null copies the good description.
        if (c.xml) TestSupport::WriteTextFile(xml, c.xml);
        else fs::copy_file(original, xml);
        if (c.withData) {
            fs::path dat = original;
            // The extension is replaced on a temporary copy of the description's path, so xml
            // keeps its own.
            fs::copy_file(dat.replace_extension(".dat"), fs::path(xml).replace_extension(".dat"));
        }
    }
    Engine::Log::Capture log;
    // The command line's dataset is checked like the others: a path that does not exist is left
    // out with a warning and does not disturb the good one.
    EXPECT_EQ(DatasetLibrary::List(Folders(), (Folder("nowhere") / "absent.xml").string()), (std::vector<std::string>{good}));
    for (const auto& c : cases)
        EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, (Folder("device") / (std::string(c.name) + ".xml")).string() + " left out"), 1)
            << c.name;
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "absent.xml left out"), 1);
}

// The path is the same before and after the mending, so a refusal must not be remembered for it:
// each listing has to look at the file again.
TEST_F(DatasetLibraryTest, AFileMendedAfterARefusalIsListed) {
    const fs::path xml = Folder("device") / "plus_tard.xml";
    fs::create_directories(xml.parent_path());
    TestSupport::WriteTextFile(xml, "en cours de copie");
    EXPECT_TRUE(DatasetLibrary::List(Folders(), "").empty());
    const std::string mended = Place(original, Folder("device"), "plus_tard");
    EXPECT_EQ(DatasetLibrary::List(Folders(), ""), (std::vector<std::string>{mended}));
}

TEST_F(DatasetLibraryTest, TheCommandLinesDatasetComesLastAndMissingFoldersGiveNothing) {
    EXPECT_TRUE(DatasetLibrary::List(Folders(), "").empty());
    // Placed before the shipped one and outside the listed folders, so its last place comes from
    // being named on the command line, not from its age or a search.
    const std::string extra = Place(other, temp / "elsewhere", "fences");
    const std::string shipped = Place(original, Folder("shipped"), "demo");
    EXPECT_EQ(DatasetLibrary::List(Folders(), extra), (std::vector<std::string>{shipped, extra}));
}

}  // namespace
