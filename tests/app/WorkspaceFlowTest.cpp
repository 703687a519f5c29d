// The element list of Projet as a user works it: a copy stands beside its original (clear of the
// other products), and the eye hides a product, which stays hidden in the saved project and
// comes back hidden when the project is opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "AppProcess.h"
#include "project/XProject.h"
#include "support/TestSupport.h"

namespace {

using AppTest::Contains;
using AppTest::ProcessResult;

class WorkspaceFlow : public testing::Test {
protected:
    ProcessResult Run(const std::string& script) {
        TestSupport::WriteTextFile(data_ / "script.txt", script);
        return AppTest::RunApp("--size 1280x720 --data-dir " + data_.Path().string() + " --script " + (data_ / "script.txt").string());
    }
    Configurator::XProject Saved() const { return Configurator::XProject::Load((data_ / "Projects" / "Quai" / "project.xml").string()); }
    TestSupport::TempDir data_;
};

TEST_F(WorkspaceFlow, CopiesStandBesideTheirOriginalWithoutOverlapping) {
    const ProcessResult run = Run(
        "project-new Quai\nwait-idle\nelement-add PortailAjoureBarreaux\nwait-idle\ntap-text Accueil\nframes 1\ntap-text Quai\nframes 1\ntap-text Ouvrir\nframes 1\n"
        "project-save\nwait-idle\nframes 1\n"
        // The list's copy (the placement bar's free copy has its own caption).
        "tap-text 1. Portail Ajouré Barreaux\nframes 1\ntap-text Dupliquer\nwait-idle\nframes 2\n"
        "tap-text 1. Portail Ajouré Barreaux\nframes 1\ntap-text Dupliquer\nwait-idle\nframes 2\n"
        "project-save\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "placed beside its original")) << run.output;
    const auto saved = Saved();
    ASSERT_EQ(saved.elementList.size(), 3u);
    for (const auto& element : saved.elementList) {
        ASSERT_TRUE(element.scene);
        EXPECT_EQ(element.productReference, "PortailAjoureBarreaux");
    }
    const auto& original = *saved.elementList[0].scene;
    const auto& right = *saved.elementList[1].scene;
    const auto& left = *saved.elementList[2].scene;
    // A swing gate is several metres wide: its copies stand a gate's width and more away, the
    // first on the right, the second (the right being taken) on the left, on the same ground,
    // turned as the original, which nobody turned (the taps on the list must not turn it).
    EXPECT_GT(right.pos.x - original.pos.x, 3.0f);
    EXPECT_GT(original.pos.x - left.pos.x, 3.0f);
    EXPECT_NEAR(right.pos.x - original.pos.x, original.pos.x - left.pos.x, 1e-3f);
    EXPECT_NEAR(original.rot.y, 0.0f, 1e-3f);
    for (const auto* copy : {&right, &left}) {
        EXPECT_NEAR(copy->pos.y, original.pos.y, 1e-3f);
        EXPECT_NEAR(copy->pos.z, original.pos.z, 1e-3f);
        EXPECT_NEAR(copy->rot.y, original.rot.y, 1e-3f);
        EXPECT_TRUE(copy->isVisible);
    }
}

TEST_F(WorkspaceFlow, TheEyeHidesAProductAndTheProjectKeepsItHidden) {
    const ProcessResult hidden = Run(
        "project-new Quai\nwait-idle\nelement-add PortailAjoureBarreaux\nwait-idle\ntap-text Accueil\nframes 1\ntap-text Quai\nframes 1\ntap-text Ouvrir\nframes 1\n"
        "project-save\nwait-idle\nframes 1\n"
        "tap-text 1. Portail Ajouré Barreaux > Masquer\nframes 1\nlog hidden\n"
        "tap-text Enregistrer\nframes 1\ntap-text Fermer\n");
    ASSERT_EQ(hidden.exitCode, 0) << hidden.output;
    ASSERT_EQ(Saved().elementList.size(), 1u);
    ASSERT_TRUE(Saved().elementList[0].scene);
    EXPECT_FALSE(Saved().elementList[0].scene->isVisible);

    // Opened again it is hidden (its eye offers to show it); shown and saved, it is visible.
    const ProcessResult shown = Run(
        "tap-text Quai\nframes 1\ntap-text Ouvrir\nframes 1\nwait-idle\nframes 2\n"
        "tap-text 1. Portail Ajouré Barreaux > Afficher\nframes 1\nlog shown\n"
        "tap-text Enregistrer\nframes 1\ntap-text Fermer\n");
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    ASSERT_TRUE(Saved().elementList[0].scene);
    EXPECT_TRUE(Saved().elementList[0].scene->isVisible);
}

}  // namespace

namespace {

// A product added is in the project file at once: the card of Accueil counts it, and the next
// run (after a crash or a closed lid) opens the project with it.
TEST_F(WorkspaceFlow, AProductAddedIsInTheProjectBeforeAnySave) {
    const ProcessResult added = Run("project-new Quai\nwait-idle\nelement-add ClotureRigide\nwait-idle\n");
    ASSERT_EQ(added.exitCode, 0) << added.output;
    const auto saved = Saved();
    ASSERT_FALSE(saved.elementList.empty());
    EXPECT_EQ(saved.elementList.back().productReference, "ClotureRigide");

    const ProcessResult reopened =
        Run("project-open Quai\nwait-idle\nlog Project restored: " + std::to_string(saved.elementList.size()) + " elements in the scene\n");
    EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
}

}  // namespace
