/*
 * Checks the swap between a piece's real look and its ghost look. MakeGhost replaces the materials
 * on the whole hierarchy and disables its colliders, SetSnapped picks the material set while
 * ghosted, and UnGhost restores what was there. A switch shared by all ghostables decides whether
 * MakeGhost does anything, and it can be changed after a delay.
 */
#include <gtest/gtest.h>

#include <memory>

#include "placement/SnapGhostable.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

using namespace Snaploom;

namespace {
std::shared_ptr<Engine::Material> Named(const char* name) { return std::make_shared<Engine::Material>(name, "Standard"); }
}  // namespace

TEST(SnapGhostable, GhostsSwapMaterialsAndCollidersAndGiveThemBack) {
    Engine::Runtime runtime;
    Engine::SceneObject* root = Engine::CreateObject("Gate");
    Engine::SceneObject* leaf = Engine::CreateObject("Leaf", root);
    auto* rootRenderer = root->AddComponent<Engine::MeshRendererComponent>();
    auto* leafRenderer = leaf->AddComponent<Engine::MeshRendererComponent>();
    rootRenderer->SetSharedMaterial(Named("paint"));
    leafRenderer->SetSharedMaterial(Named("bars"));
    auto* collider = leaf->AddComponent<Engine::BoxCollider>();
    auto* ghost = root->AddComponent<SnapGhostable>();
    ghost->materialsForPlainGhosts = {Named("plain")};
    ghost->materialsForSnappedGhosts = {Named("ready")};

    Engine::Log::Capture log;
    ghost->SetSnapped(true);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Error, "Call MakeGhost() first"), 1);
    ghost->MakeGhost();
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_EQ(leafRenderer->GetSharedMaterials()[0]->name, "plain");
    // The refusal protects the stored originals: if a second call saved the current materials
    // again, "plain" would take the place of "paint" and UnGhost could no longer give the paint
    // back.
    ghost->MakeGhost();
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "Can't ghost, already ghosted: Gate"), 1);
    ghost->SetSnapped(true);
    EXPECT_EQ(rootRenderer->GetSharedMaterials()[0]->name, "ready");
    EXPECT_EQ(leafRenderer->GetSharedMaterials()[0]->name, "plain");  // the snapped set goes on the object's own renderer
    ghost->UnGhost();
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_EQ(rootRenderer->GetSharedMaterials()[0]->name, "paint");
    EXPECT_EQ(leafRenderer->GetSharedMaterials()[0]->name, "bars");
    ghost->UnGhost();
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "Can't un-ghost, not currently ghosted: Gate"), 1);

    ghost->materialsForSnappedGhosts.clear();
    ghost->MakeGhost();
    // An empty snapped set is reported as an error and the piece does not count as rendering
    // snapped, although it is a ghost at this point.
    ghost->SetSnapped(true);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Error, "no materials assigned for snapped ghosts"), 1);
    EXPECT_FALSE(ghost->IsRenderingSnapped());
}

TEST(SnapGhostable, GhostingCanBeSwitchedOffAfterADelay) {
    Engine::Runtime runtime;
    auto* ghost = Engine::CreateObject("Piece")->AddComponent<SnapGhostable>();
    ghost->DisableGhosting(0.5f);
    // After 0.25 s of a 0.5 s delay the switch is still on; the next step brings the total to 0.55
    // s and turns it off.
    runtime.Step(0.25f);
    EXPECT_TRUE(SnapGhostable::ghostingEnabled);
    runtime.Step(0.3f);
    EXPECT_FALSE(SnapGhostable::ghostingEnabled);
    ghost->MakeGhost();
    EXPECT_FALSE(ghost->isGhosted);
    // The switch is static and would outlive this test, so it is turned on again. Even with a
    // delay of zero a frame is stepped before the result is read.
    ghost->EnableGhosting(0.0f);
    runtime.Step(0.01f);
    EXPECT_TRUE(SnapGhostable::ghostingEnabled);
}
