// The catalogue's own actions, headless through the screens' buttons: a colour card paints the
// customizable zones of the product shown (and nothing else), the colour cards' captions fit, and
// the product names and types follow the language switch, both ways.
#include <gtest/gtest.h>

#include <string>

#include <filesystem>

#include "AppProcess.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

class CatalogueActions : public testing::Test {
protected:
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 1280x720 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    TestSupport::TempDir data_;
};

TEST_F(CatalogueActions, AColourCardPaintsTheCustomizableZonesOfTheProductShown) {
    const ProcessResult run = Run(
        "wait-idle\nshow Catalogue\nframes 2\ntap-text Portail battant Lisse\nwait-idle\nshow Catalogue\nframes 1\n"
        "tap-text Coloris\nframes 2\nlayout-check\ntap-text Rouge pourpre RAL 3004\nframes 1\nscreen\nlog Screen: Configurateur\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The plain gate names its frame and filling customizable; its posts keep their colour, and so
    // does its locked centre sheet.
    for (const char* painted : {"cadre_montant", "cadre_traverse", "tole_ext", "tole_int"})
        EXPECT_TRUE(Contains(run.output, std::string("[I] ") + painted + " : UI/swatch_RAL3004(RAL3004)")) << painted;
    EXPECT_FALSE(Contains(run.output, "poteau : UI/swatch_RAL3004")) << "posts are not a customizable zone";
    EXPECT_FALSE(Contains(run.output, "tole_centrale : UI/swatch_RAL3004")) << "a locked material keeps its look";
}

// Counts the occurrences of `part` in `text`.
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The colour painted from the catalogue is one of the product's choices: the project file keeps
// it, reopening paints it again over the product's own colour (in whatever order the saved choices
// come back), a copy carries it, and a value that names no picture is refused while the project
// still opens.
TEST_F(CatalogueActions, APaintedColourIsKeptWithTheProjectAndItsCopies) {
    const std::string painted = "RAL3004|UI/swatch_RAL3004";
    const ProcessResult paint = Run(
        "project-new Essai\nwait-idle\nshow Catalogue\nframes 2\ntap-text Portail battant Lisse\nwait-idle\nshow Catalogue\nframes 1\n"
        "tap-text Coloris\nframes 2\ntap-text Rouge pourpre RAL 3004\nframes 1\ntap-text Ajouter au projet\nwait-idle\nproject-save\n");
    ASSERT_EQ(paint.exitCode, 0) << paint.output;
    const std::filesystem::path file = data_ / "Projects" / "Essai" / "project.xml";
    std::string saved = TestSupport::ReadTextFile(file);
    EXPECT_EQ(CountOf(saved, "<string>peinture</string>"), 1u) << saved;
    EXPECT_EQ(CountOf(saved, "<string>" + painted + "</string>"), 1u) << saved;

    const ProcessResult reopen = Run("project-open Essai\nwait-idle\nelement-clone\nwait-idle\n");
    ASSERT_EQ(reopen.exitCode, 0) << reopen.output;
    const std::string& log = reopen.output;
    const std::size_t lastColour = log.rfind("Applying RAL7016 for coloris");
    ASSERT_NE(lastColour, std::string::npos) << log;
    EXPECT_NE(log.find("cadre_montant : UI/swatch_RAL3004(RAL3004)", lastColour), std::string::npos) << "the paint lies over the colour";
    const std::size_t lastLock = log.rfind("Locking £tole_centrale");
    ASSERT_NE(lastLock, std::string::npos) << log;
    EXPECT_EQ(log.find("tole_centrale : UI/swatch_RAL3004", lastLock), std::string::npos) << "a locked material keeps its look";
    saved = TestSupport::ReadTextFile(file);
    EXPECT_EQ(CountOf(saved, "<string>" + painted + "</string>"), 2u) << "the copy carries the colour";

    const struct {
        const char* value;
    } refused[] = {{"RAL3004"}, {"RAL3004|../../secret.png"}, {"RAL3004|UI/no_such_swatch"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.value);
        std::string changed = saved;
        for (std::size_t at = changed.find(painted); at != std::string::npos; at = changed.find(painted, at + 1))
            changed.replace(at, painted.size(), c.value);
        TestSupport::WriteTextFile(file, changed);
        const ProcessResult damaged = Run("project-open Essai\nwait-idle\nlog Restoring 2 elements\n");
        EXPECT_EQ(damaged.exitCode, 0) << damaged.output;
        EXPECT_TRUE(Contains(damaged.output, "Selection not applied: peinture " + std::string(c.value))) << damaged.output;
        EXPECT_FALSE(Contains(damaged.output, "UI/swatch_RAL3004(RAL3004)"));
    }
}

// After painting, the menu's colour is a new choice that replaces the painted one (the record
// drops it); choosing the colour the product already has keeps the paint.
TEST_F(CatalogueActions, ANewColourReplacesThePaintedOne) {
    const std::string paint =
        "wait-idle\nshow Catalogue\nframes 2\ntap-text Portail battant Lisse\nwait-idle\nshow Catalogue\nframes 1\n"
        "tap-text Coloris\nframes 2\ntap-text Rouge pourpre RAL 3004\nframes 1\n";
    const struct {
        const char* colour;
        bool paintKept;
    } cases[] = {{"RAL6005", false}, {"RAL7016", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        const ProcessResult run = Run(paint + "select coloris " + c.colour + "\nselections\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Contains(run.output, std::string("Colour ") + c.colour + " replaces the painted colour RAL3004"), !c.paintKept);
        EXPECT_EQ(Contains(run.output, "Selection peinture = RAL3004|UI/swatch_RAL3004"), c.paintKept) << run.output;
        EXPECT_TRUE(Contains(run.output, std::string("Selection coloris = ") + c.colour)) << run.output;
    }
}

TEST_F(CatalogueActions, TypesAndProductsFollowTheLanguageSwitchBothWays) {
    const ProcessResult run = Run(
        "wait-idle\nshow Catalogue\nframes 2\ntap-text Portails coulissants\nframes 1\ntap-text Portail coulissant Lisse\nwait-idle\n"
        "log Configurateur - product shown: Portail coulissant Lisse\n"
        "tap-text EN\nframes 2\nlog Configurateur - product shown: Plain sliding gate\n"
        "show Catalogue\nframes 2\ntap-text Colours\nframes 1\ntap-text Sliding gates\nframes 1\ntap-text Horizontal slat sliding gate\n"
        "wait-idle\nlog Configurateur - product shown: Horizontal slat sliding gate\n"
        "tap-text FR\nframes 2\nshow Catalogue\nframes 2\ntap-text Portails battants\nframes 1\nscreen\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(CatalogueActions, TheProjectsListNamesItsProductsInTheInterfaceLanguage) {
    const ProcessResult run = Run(
        "project-new Essai\nelement-add PortailAjoureBarreaux\nwait-idle\nproject-save\nshow Projet\nframes 2\ntap-text 1. Portail Ajouré Barreaux\nframes 1\n"
        "show Configurateur\nframes 1\ntap-text EN\nframes 1\nshow Projet\nframes 2\ntap-text 1. Open bar swing gate\nframes 1\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
