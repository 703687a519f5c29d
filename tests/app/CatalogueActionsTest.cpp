// The catalogue's own actions, headless through the screens' buttons: a colour card paints the
// customizable zones of the product shown (and nothing else), the colour cards' captions fit, and
// the product names and types follow the language switch, both ways.
#include <gtest/gtest.h>

#include <string>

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
