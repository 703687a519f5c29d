// The element list of Projet as a user works it: a copy stands beside its original (clear of the
// other products), and the eye hides a product, which stays hidden in the saved project and
// comes back hidden when the project is opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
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

// The last framing the run logged: where the products showed and the part of the picture the
// screen's panels left free (viewport fractions).
struct Framing {
    float x, y, width, height;          // the products
    float freeX, freeY, freeW, freeH;  // the free part
};
std::optional<Framing> LastFraming(const std::string& output) {
    const std::size_t at = output.rfind("OrbitCamera - framed");
    if (at == std::string::npos) return std::nullopt;
    Framing f{};
    const int read = std::sscanf(output.c_str() + at,
                                 "OrbitCamera - framed: the box shows at (x:%f, y:%f, width:%f, height:%f) of the picture, whose "
                                 "free part is (x:%f, y:%f, width:%f, height:%f)",
                                 &f.x, &f.y, &f.width, &f.height, &f.freeX, &f.freeY, &f.freeW, &f.freeH);
    if (read != 8) return std::nullopt;
    return f;
}

void ExpectInsideFreePart(const Framing& f, const std::string& where) {
    constexpr float kRounding = 0.011f;  // the log's two decimals
    EXPECT_GE(f.x, f.freeX - kRounding) << where;
    EXPECT_LE(f.x + f.width, f.freeX + f.freeW + kRounding) << where;
    EXPECT_GE(f.y, f.freeY - kRounding) << where;
    EXPECT_LE(f.y + f.height, f.freeY + f.freeH + kRounding) << where;
}

// Projet frames the products between the element list and the placement tools, above the bar, the
// Configurateur left of its menu: no product stands half behind a panel.
TEST_F(WorkspaceFlow, ProductsAreFramedInThePartOfThePictureThePanelsLeaveFree) {
    const ProcessResult workspace = Run(
        "project-new Quai\nwait-idle\nelement-add PortailAjoureBarreaux\nwait-idle\nframes 2\n"
        "element-add PortailAjoureBarreaux\nwait-idle\nframes 2\n");
    ASSERT_EQ(workspace.exitCode, 0) << workspace.output;
    const auto projet = LastFraming(workspace.output);
    ASSERT_TRUE(projet) << workspace.output;
    // At 1280x720 the list covers more than the left quarter, the placement tools more than the
    // right tenth, the bar more than the lowest 5 %.
    EXPECT_GT(projet->freeX, 0.25f);
    EXPECT_LT(projet->freeX + projet->freeW, 0.9f);
    EXPECT_GT(projet->freeY, 0.05f);
    EXPECT_GT(projet->x, 0.25f);
    ExpectInsideFreePart(*projet, "Projet");

    const ProcessResult configurator = Run(
        "project-open Quai\nwait-idle\nframes 1\ntap-text 1. Portail Ajouré Barreaux\nframes 1\ntap-text Modifier\nwait-idle\nframes 2\n");
    ASSERT_EQ(configurator.exitCode, 0) << configurator.output;
    const auto configurateur = LastFraming(configurator.output);
    ASSERT_TRUE(configurateur) << configurator.output;
    // The menu takes the right third.
    EXPECT_LT(configurateur->freeX + configurateur->freeW, 0.75f);
    EXPECT_LT(configurateur->x + configurateur->width, 0.75f);
    ExpectInsideFreePart(*configurateur, "Configurateur");
}

}  // namespace
