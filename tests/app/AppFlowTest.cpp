// The whole flow as a user walks it, headless, through the screens' own buttons: a new project
// from Accueil, a product picked in the catalogue, added to the project from the configurator,
// saved, the project reopened from its card, the product deleted after confirmation; the screen
// and the project file are checked at each step. Also the caption lookup of tap-text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AppProcess.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

class AppFlow : public testing::Test {
protected:
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 1280x720 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    std::string ProjectFile() {
        std::ifstream in(data_ / "Projects" / "Maison Durand" / "project.xml");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TestSupport::TempDir data_;
};

TEST_F(AppFlow, NewProjectProductAddedSavedReopenedAndDeleted) {
    const ProcessResult created = Run(
        "wait-idle\nscreen\nlog Screen: Accueil\n"
        "tap-text Nouveau projet\nframes 1\nscreen\nlog Screen: Accueil + NouveauProjet\n"
        "type Maison Durand\ntap-text Créer\nframes 1\nscreen\nlog Screen: Projet\n"
        "tap-text Catalogue\nframes 2\nscreen\nlog Screen: Catalogue\n"
        "tap-text Portail battant Lisse\nwait-idle\nscreen\nlog Screen: Configurateur\n"
        "tap-text Ajouter au projet\nframes 1\nscreen\nlog Screen: Projet\n"
        "tap-text Enregistrer\nframes 1\nscreen\nlog Screen: Projet + MessageDialog\n"
        "tap-text Fermer\ntap-text Ouvrir / fermer\nframes 1\nlog Setting toggle\n"
        "back\nframes 1\nscreen\nlog Screen: Accueil\n");
    ASSERT_EQ(created.exitCode, 0) << created.output;
    // The gates' opening is driven: nothing is left without its moving parts.
    EXPECT_FALSE(Contains(created.output, "no component takes \"animationProgress\"")) << created.output;
    // The product shown at start for show stays out of the new project; the one picked is in it.
    EXPECT_TRUE(Contains(created.output, "The product shown at start (PortailAjoureBarreaux) stays out of the project")) << created.output;
    EXPECT_FALSE(Contains(ProjectFile(), "<productReference>PortailAjoureBarreaux</productReference>")) << ProjectFile();
    EXPECT_TRUE(Contains(ProjectFile(), "<productReference>PortailLisse</productReference>")) << ProjectFile();

    // The next run starts on Accueil even though the project reopens, and the card opens it.
    const ProcessResult reopened = Run(
        "wait-idle\nscreen\nlog Screen: Accueil\n"
        "tap-text Maison Durand\nframes 1\ntap-text Ouvrir\nframes 1\nscreen\nlog Screen: Projet\n"
        "wait-idle\ntap-text 1. Portail battant Lisse\nframes 1\nlog Element list - picked\n"
        "tap-text Supprimer\nframes 1\nscreen\nlog Screen: Projet + ConfirmDialog\n"
        "tap-text Confirmer\nframes 2\n"
        // Saved again, the deleted product does not come back.
        "tap-text Enregistrer\nframes 1\ntap-text Fermer\nlog saved from the screen: 0 elements\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    EXPECT_FALSE(Contains(ProjectFile(), "<productReference>")) << ProjectFile();
}

// The list's actions work on the product picked, whichever it is, and the scene follows at once.
TEST_F(AppFlow, TheListEditsDuplicatesAndDeletesThePickedProductInTheScene) {
    const ProcessResult run = Run(
        "project-new Maison Durand\nwait-idle\nelement-add PortailAjoureBarreaux\nwait-idle\nproject-save\n"
        "tap-text Catalogue\nframes 2\ntap-text Portail battant Lisse\nwait-idle\ntap-text Ajouter au projet\nframes 1\n"
        // Not the product configured last: the configurator opens on it, and a colour picked
        // there goes to it.
        "tap-text 1. Portail Ajouré Barreaux\nframes 1\ntap-text Modifier\nwait-idle\nscreen\nlog Screen: Configurateur\n"
        "log Configurateur - product shown: Portail Ajouré Barreaux\n"
        "tap-text Couleurs\nframes 3\ntap-text Décors bois\nframes 3\ntap-text Noyer\nwait-idle\ntap-text Ajouter au projet\nwait-idle\n"
        // The list, rebuilt twice in the frame it comes back, shows each product once; the copy
        // stands in the scene, so the next save writes it from there.
        "tap-text 2. Portail battant Lisse\nframes 1\ntap-text Produits du projet > Dupliquer\nwait-idle\n"
        "tap-text Enregistrer\nframes 1\nlog saved from the screen: 3 elements\ntap-text Fermer\n"
        // The copy, picked and configured now, leaves the scene at once when deleted.
        "tap-text Supprimer\nframes 1\ntap-text Confirmer\nframes 1\n"
        "log leaves the scene: the project no longer holds it\n"
        "tap-text Enregistrer\nframes 1\nlog saved from the screen: 2 elements\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string file = ProjectFile();
    const auto first = file.find("<productReference>PortailAjoureBarreaux</productReference>");
    const auto second = file.find("<productReference>PortailLisse</productReference>");
    ASSERT_NE(first, std::string::npos) << file;
    ASSERT_NE(second, std::string::npos) << file;
    EXPECT_EQ(file.find("<productReference>PortailLisse</productReference>", second + 1), std::string::npos) << file;
    // The colour is the first element's only.
    const auto colour = file.find("<string>bois_noyer</string>");
    EXPECT_TRUE(first < colour && colour < second) << file;
    EXPECT_EQ(file.find("<string>bois_noyer</string>", colour + 1), std::string::npos) << file;
}

// The configurator names the product in view, however it got there.
TEST_F(AppFlow, TheConfiguratorTitleFollowsAProductLoadedByTheScript) {
    const ProcessResult run = Run("wait-idle\nproduct PortailLisse\nwait-idle\nshow Configurateur\nframes 1\n"
                                  "log Configurateur - product shown: Portail battant Lisse\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(Contains(run.output, "product shown: Portail Ajouré Barreaux")) << run.output;
}

// The menu's language switch turns every screen into English, and the next run starts in it.
TEST_F(AppFlow, TheLanguageSwitchTurnsTheScreensIntoEnglishForTheNextRunsToo) {
    const ProcessResult switched = Run(
        "project-new Maison Durand\nwait-idle\ntap-text Catalogue\nframes 2\ntap-text Portail battant Lisse\nwait-idle\n"
        "tap-text EN\nframes 1\ntap-text Add to project\nframes 1\nscreen\nlog Screen: Projet\n"
        "tap-text Save\nframes 1\ntap-text Close\ntap-text Home\nframes 1\nscreen\nlog Screen: Accueil\n");
    ASSERT_EQ(switched.exitCode, 0) << switched.output;
    const ProcessResult next = Run("wait-idle\nframes 1\ntap-text New project\nframes 1\nscreen\nlog Screen: Accueil + NouveauProjet\n"
                                   "tap-text Cancel\nframes 1\nscreen\n");
    EXPECT_EQ(next.exitCode, 0) << next.output;
}

TEST_F(AppFlow, TapTextFailsOnAMissingOrHiddenCaptionAndBackAsksBeforeQuitting) {
    const ProcessResult missing = Run("wait-idle\ntap-text Enregistrer\n");  // only on the workspace
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(Contains(missing.output, "no control on screen shows \"Enregistrer\"")) << missing.output;

    const ProcessResult quit = Run("wait-idle\nback\nframes 1\nscreen\nlog Screen: Accueil + ConfirmDialog\nback\nframes 1\nscreen\n"
                                   "log Screen: Accueil\n");
    EXPECT_EQ(quit.exitCode, 0) << quit.output;
}

TEST_F(AppFlow, ATapOnTheProductPicksItsEntryInTheList) {
    const ProcessResult run = Run("project-new Essai\nwait-idle\nelement-add PortailAjoureBarreaux\nwait-idle\nproject-save\nframes 1\ntap 900 330\nframes 2\n"
                                  "log Element list - tapped\nlog Getting Element at\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(AppFlow, ARefusedProjectNameShowsTheErrorDialog) {
    const ProcessResult run = Run("wait-idle\ntap-text Nouveau projet\ntype ..\ntap-text Créer\nframes 1\nscreen\n"
                                  "log Screen: Accueil + MessageDialog\nlog Ce nom de projet n'est pas accepté\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
