// The finish a part wears when its product is loaded: placed with the catalogue's row once the
// rows are known, never over a change made meanwhile, and counted as pending until placed.
#include "product/DefaultFinish.h"

#include <gtest/gtest.h>

#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture2D.h"

namespace {

using Configuration::DefaultFinish;
using Quorvel::DynamicParameters::StringParameters;

StringParameters Row(const std::vector<std::pair<std::string, std::string>>& cells) {
    StringParameters row;
    for (const auto& [id, value] : cells) row.Register(id, value);
    return row;
}

class DefaultFinishTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::StaticState::ResetAll();
        textures = runtime.CreateObject("Textures")->AddComponent<TextureManager>();
        TextureManager::instance = textures;
        part = runtime.CreateObject("MurCorps");
        // A face of a wall 2 m long and 0.8 m high.
        part->AddComponent<Engine::MeshHolder>()->SetSharedMesh(Engine::Primitives::CreateQuad(2.0f, 0.8f));
        renderer = part->AddComponent<Engine::MeshRendererComponent>();
        auto material = std::make_shared<Engine::Material>("parement", "Standard");
        material->SetColor(Engine::Color(0.7f, 0.6f, 0.5f, 1.0f));
        renderer->SetSharedMaterials({material});
    }
    void TearDown() override { Engine::StaticState::ResetAll(); }

    void RowsArrive() {
        textures->SetTextureParameters({Row({{"ref", "pierre"}, {"texture", "(120, 110, 100)"}, {"tailleX", "0.8"}, {"tailleY", "0.4"},
                                             {"channel", "_MainTex"}, {"alignment", "uv"}}),
                                        Row({{"ref", "lames"}, {"texture", "(200, 200, 200)"}, {"tailleX", "1"}, {"tailleY", "1"},
                                             {"channel", "_DetailAlbedoMap"}, {"alignment", "uv"}})});
    }
    std::shared_ptr<Engine::Material> Material() { return renderer->GetMaterials().front(); }

    Engine::Runtime runtime;
    Engine::Log::Capture log;
    TextureManager* textures = nullptr;
    Engine::SceneObject* part = nullptr;
    Engine::MeshRendererComponent* renderer = nullptr;
};

TEST_F(DefaultFinishTest, WaitsForTheCatalogueRowsThenPlacesTheReferenceWithItsRow) {
    auto* finish = part->AddComponent<DefaultFinish>();
    finish->ref = "pierre";
    EXPECT_EQ(DefaultFinish::Pending(), 1) << "pending from the moment the part exists";
    for (int i = 0; i < 3; ++i) runtime.Step(0.02f);
    // Before the rows the reference would be placed with the fall-back row (a detail texture
    // of unit size): nothing is placed yet.
    EXPECT_FALSE(finish->Done());
    EXPECT_EQ(DefaultFinish::Pending(), 1);
    EXPECT_EQ(Material()->GetTexture("_DetailAlbedoMap"), nullptr);
    EXPECT_EQ(Material()->GetTexture("_MainTex"), nullptr);

    RowsArrive();
    runtime.Step(0.02f);
    EXPECT_TRUE(finish->Done());
    EXPECT_EQ(DefaultFinish::Pending(), 0);
    ASSERT_NE(Material()->GetTexture("_MainTex"), nullptr) << "the row's slot, not the fall-back's";
    EXPECT_EQ(Material()->GetTexture("_MainTex")->name, "coloris/pierre");
    EXPECT_EQ(Material()->GetTexture("_DetailAlbedoMap"), nullptr);
    // The row's real size: a 0.8 m by 0.4 m pattern repeats 2.5 times along 2 m and twice up 0.8 m.
    EXPECT_NEAR(Material()->GetTextureScale("_MainTex").x, 2.5f, 1e-4f);
    EXPECT_NEAR(Material()->GetTextureScale("_MainTex").y, 2.0f, 1e-4f);
    // A plain colour row is a pattern, not a catalogue colour picture: the part keeps its tint.
    EXPECT_NEAR(Material()->GetColor().r, 0.7f, 1e-5f);
}

TEST_F(DefaultFinishTest, RowsAlreadyKnownArePlacedOnTheFirstFrame) {
    RowsArrive();
    auto* finish = part->AddComponent<DefaultFinish>();
    finish->ref = "lames";
    runtime.Step(0.02f);
    EXPECT_TRUE(finish->Done());
    ASSERT_NE(Material()->GetTexture("_DetailAlbedoMap"), nullptr);
    EXPECT_EQ(Material()->GetTexture("_DetailAlbedoMap")->name, "coloris/lames");
}

// A selection made while the rows are on their way, or one a restored project puts back as soon
// as the product is loaded (before the finish starts): the part keeps it.
TEST_F(DefaultFinishTest, APartChangedSinceItWasLoadedKeepsItsChange) {
    for (const bool beforeStart : {false, true}) {
        SCOPED_TRACE(beforeStart ? "changed as the product is loaded" : "changed while the rows are on their way");
        Engine::StaticState::ResetAll();
        Engine::Runtime own;
        auto* manager = own.CreateObject("Textures")->AddComponent<TextureManager>();
        TextureManager::instance = manager;
        Engine::SceneObject* wall = own.CreateObject("MurCorps");
        wall->AddComponent<Engine::MeshHolder>()->SetSharedMesh(Engine::Primitives::CreateQuad(2.0f, 0.8f));
        auto* renderer = wall->AddComponent<Engine::MeshRendererComponent>();
        renderer->SetSharedMaterials({std::make_shared<Engine::Material>("parement", "Standard")});
        auto* finish = wall->AddComponent<DefaultFinish>();
        finish->ref = "pierre";
        auto chosen = std::make_shared<Engine::Texture2D>(4, 4, "coloris/ardoise");
        if (beforeStart) renderer->GetMaterials().front()->SetTexture("_MainTex", chosen);
        own.Step(0.02f);
        if (!beforeStart) renderer->GetMaterials().front()->SetTexture("_MainTex", chosen);
        manager->SetTextureParameters({Row({{"ref", "pierre"}, {"texture", "(120, 110, 100)"}, {"tailleX", "0.8"}, {"tailleY", "0.4"},
                                             {"channel", "_MainTex"}, {"alignment", "uv"}})});
        own.Step(0.02f);
        EXPECT_TRUE(finish->Done());
        EXPECT_EQ(renderer->GetMaterials().front()->GetTexture("_MainTex"), chosen);
    }
    EXPECT_GT(log.CountContaining(Engine::Log::Level::Info, "Finish pierre not placed on parement"), 0);
}

TEST_F(DefaultFinishTest, WithoutTextureManagerNothingIsPlacedAndNothingWaits) {
    Engine::Destroy(textures->GetObject());
    runtime.Step(0.02f);
    TextureManager::instance = nullptr;
    auto* finish = part->AddComponent<DefaultFinish>();
    finish->ref = "pierre";
    runtime.Step(0.02f);
    EXPECT_TRUE(finish->Done());
    EXPECT_EQ(DefaultFinish::Pending(), 0);
    EXPECT_EQ(Material()->GetTexture("_MainTex"), nullptr);
}

TEST_F(DefaultFinishTest, ADestroyedPartIsNoLongerPending) {
    part->AddComponent<DefaultFinish>()->ref = "pierre";
    runtime.Step(0.02f);
    ASSERT_EQ(DefaultFinish::Pending(), 1);
    Engine::Destroy(part);
    runtime.Step(0.02f);
    EXPECT_EQ(DefaultFinish::Pending(), 0);
}

}  // namespace
