// Texture rows on real materials of a small scene: loading and colour textures, slots, blend
// modes, the orientation written back and passed to the shader's matrices, and the failures.
#include "materials/TextureManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "MaterialsTestScene.h"
#include "geometry/MeshTools.h"
#include "platform/core/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Sprite.h"

namespace {

using Engine::Vector2;
using Quorvel::DynamicParameters::StringParameters;

StringParameters Row(const std::string& ref, const std::string& texture, const std::string& tx, const std::string& ty,
                     const std::string& channel, const std::string& blend, const std::string& alignment,
                     const std::string& orientation = "", const std::string& turning = "", const std::string& linked = "") {
    StringParameters row;
    const std::pair<const char*, std::string> cells[] = {{"ref", ref},       {"texture", texture},     {"tailleX", tx},
                                                         {"tailleY", ty},    {"channel", channel},     {"blendMode", blend},
                                                         {"alignment", alignment}, {"orientation", orientation},
                                                         {"anchorModifier", turning}, {"linked", linked}};
    for (const auto& [id, value] : cells) row.Register(id, value);
    return row;
}

class TextureManagerTest : public testing::Test {
protected:
    void SetUp() override {
        manager = Engine::CreateObject("Textures")->AddComponent<TextureManager>();
        TextureManager::instance = manager;
        element = Engine::CreateObject("Element");
        part = MaterialsTest::MakeRendered("Sheet", element, {"tole_centrale"}, 1.2f, 0.9f);
        material = part->GetComponent<Engine::MeshRendererComponent>()->GetMaterial();
    }

    Engine::Runtime runtime;
    Engine::Log::Capture log;
    MaterialsTest::AssetsFolder assets;
    TextureManager* manager = nullptr;
    Engine::SceneObject* element = nullptr;
    Engine::SceneObject* part = nullptr;
    std::shared_ptr<Engine::Material> material;
};

TEST_F(TextureManagerTest, PlainColourTextureIsMadeOnceAndNamedAfterTheReference) {
    manager->SetTextureParameters({Row("rouge", "(255, 0,0)", "1", "1", "_MainTex", "", "uv")});
    const auto first = TextureManager::LoadTexture("rouge");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "coloris/rouge");
    EXPECT_EQ(first->GetWidth(), 4);
    EXPECT_EQ(first->GetHeight(), 4);
    const Engine::Color pixel = first->GetPixel(3, 3);
    EXPECT_NEAR(pixel.r, 1.0f, 1e-3f);
    EXPECT_NEAR(pixel.g, 0.0f, 1e-3f);
    EXPECT_NEAR(pixel.b, 0.0f, 1e-3f);
    EXPECT_EQ(TextureManager::LoadTexture("rouge"), first);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Creating texture for color rouge"), 1);
    // A sprite of it is cached by reference.
    const auto sprite = TextureManager::LoadSprite("rouge");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, first);
    EXPECT_EQ(TextureManager::LoadSprite("rouge"), sprite);
    EXPECT_EQ(TextureManager::LoadSprite("absent"), nullptr);
}

TEST_F(TextureManagerTest, TexturesAreLoadedFromResourcesAndCachedByPath) {
    assets.PutPicture("textures/toles/lignes", 8, 8, 10, 200, 30);
    const auto texture = TextureManager::LoadTextureFromPath("lignes", "textures/toles/lignes");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "textures/toles/lignes");
    EXPECT_EQ(TextureManager::LoadTextureFromPath("other", "textures/toles/lignes"), texture);
    // No path: "coloris/" + reference.
    assets.PutPicture("coloris/RAL5014", 2, 2, 0, 0, 200);
    ASSERT_NE(TextureManager::LoadTextureFromPath("RAL5014", ""), nullptr);
    EXPECT_EQ(TextureManager::LoadTextureFromPath("missing", ""), nullptr);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "Unable to load texture for missing"));
}

TEST_F(TextureManagerTest, ReferenceWithoutRowIsPlacedWithTheDefaultRow) {
    assets.PutPicture("coloris/RAL5014", 2, 2, 0, 0, 200);
    EXPECT_EQ(TextureManager::ApplyTextureParameters("RAL5014", *material, part), "");
    ASSERT_NE(material->GetTexture("_DetailAlbedoMap"), nullptr);
    EXPECT_EQ(material->GetTexture("_DetailAlbedoMap")->name, "coloris/RAL5014");
    // Template mesh 1.2 x 0.9 with a 1 x 1 repeat: scale (1.2, 0.9), anchored at the lower left.
    EXPECT_NEAR(material->GetTextureScale("_DetailAlbedoMap").x, 1.2f, 1e-4f);
    EXPECT_NEAR(material->GetTextureScale("_DetailAlbedoMap").y, 0.9f, 1e-4f);
    EXPECT_EQ(material->GetTextureOffset("_DetailAlbedoMap").x, 0.0f);
    EXPECT_EQ(material->renderQueue, 2000);
}

TEST_F(TextureManagerTest, NormalMapsGoToTheBumpSlotAndArePlacedOnTheMainSlot) {
    assets.PutPicture("textures/toles/martele_nm", 4, 4, 128, 128, 255);
    manager->SetTextureParameters({Row("tal_martelee", "textures/toles/martele_nm", "0.5", "0.5", "_BumpMap", "", "uv", "", "", "tole")});
    Quorvel::Tools::MeshTools::GetMesh(part, true);  // reshaped: texture coordinates in metres
    EXPECT_EQ(TextureManager::ApplyTextureParameters("tal_martelee", *material, part), "tole");
    EXPECT_TRUE(material->IsKeywordEnabled("_NORMALMAP"));
    ASSERT_NE(material->GetTexture("_BumpMap"), nullptr);
    EXPECT_NEAR(material->GetTextureScale("_MainTex").x, 2.0f, 1e-4f);
    EXPECT_NEAR(material->GetTextureScale("_BumpMap").x, 1.0f, 1e-4f);
}

TEST_F(TextureManagerTest, BlendModesSetTagsKeywordsAndQueues) {
    struct Case {
        const char* mode;
        const char* tag;
        int queue;
    } cases[] = {{"Transparent", "Transparent", 3000}, {"Cutout", "TransparentCutout", 2450}, {"Opaque", "", 2000}, {"UnChanged", "", 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Engine::Material fresh("verre", Engine::Material::kStandardShader);
        manager->SetTextureParameters({Row("v", "(10,10,10)", "1", "1", "_MainTex", c.mode, "uv")});
        TextureManager::ApplyTextureParameters("v", fresh, part);
        EXPECT_EQ(fresh.GetTag("RenderType"), c.tag);
        EXPECT_EQ(fresh.IsKeywordEnabled("_ALPHATEST_ON"), c.queue != 2000);
        EXPECT_FALSE(fresh.IsKeywordEnabled("_ALPHABLEND_ON"));
        EXPECT_EQ(fresh.renderQueue, c.queue);
    }
}

TEST_F(TextureManagerTest, UnknownBlendModeIsRaisedAfterTheTextureIsSet) {
    manager->SetTextureParameters({Row("x", "(1,2,3)", "1", "1", "_MainTex", "Glowing", "uv")});
    EXPECT_THROW(TextureManager::ApplyTextureParameters("x", *material, part), std::invalid_argument);
    EXPECT_NE(material->GetTexture("_MainTex"), nullptr);
}

TEST_F(TextureManagerTest, UnreadableSizesKeepThePlacementButSetTheTexture) {
    material->SetTextureScale("_MainTex", Vector2(7, 7));
    manager->SetTextureParameters({Row("x", "(1,2,3)", "large", "1", "_MainTex", "", "uvMaxXY")});
    TextureManager::ApplyTextureParameters("x", *material, part);
    EXPECT_NE(material->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(material->GetTextureScale("_MainTex").x, 7.0f);
}

TEST_F(TextureManagerTest, OrientationIsWrittenBackAndTurnsBothMatrices) {
    auto* description = element->AddComponent<MaterialsTest::FakeDescription>();
    description->description.Register("MatConfig", "Tole:f+90");
    manager->SetTextureParameters({Row("boisF", "(120,80,40)", "1.2", "0.2", "_DetailAlbedoMap", "Opaque", "uv", "0", "CW")});
    TextureManager::ApplyTextureParameters("boisF", *material, part);
    EXPECT_EQ(material->GetFloat("_uvOrientation"), 90.0f);
    // A quarter turn about z: (1, 0) goes to (0, 1).
    for (const char* slot : {"_MainRotation", "_DetailRotation"}) {
        const Engine::Vector3 turned = material->GetMatrix(slot).MultiplyPoint3x4(Engine::Vector3(1, 0, 0));
        EXPECT_NEAR(turned.x, 0.0f, 1e-5f) << slot;
        EXPECT_NEAR(turned.y, 1.0f, 1e-5f) << slot;
    }
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "APPLYING ROTATION to _MainRotation : 90"));
}

TEST_F(TextureManagerTest, RandomAlignmentMovesTheOffsetAtEachApplication) {
    manager->SetTextureParameters({Row("sable", "(20,20,20)", "0.25", "0.25", "_DetailAlbedoMap", "", "uvRandom")});
    TextureManager::ApplyTextureParameters("sable", *material, part);
    const Vector2 first = material->GetTextureOffset("_DetailAlbedoMap");
    TextureManager::ApplyTextureParameters("sable", *material, part);
    const Vector2 second = material->GetTextureOffset("_DetailAlbedoMap");
    EXPECT_TRUE(first.x != second.x || first.y != second.y);
    for (float v : {first.x, first.y, second.x, second.y}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST_F(TextureManagerTest, RowsAreAskedForTwoSecondsAfterStart) {
    std::string asked;
    manager->onDbRequest.AddPersistentListener([&](const std::string& sql) { asked = sql; });
    for (int i = 0; i < 10; ++i) runtime.Step(0.1f);
    EXPECT_EQ(asked, "");
    for (int i = 0; i < 15; ++i) runtime.Step(0.1f);
    EXPECT_EQ(asked, "SELECT * FROM T_TEXTURES");
    EXPECT_FALSE(TextureManager::initialized);
    manager->SetTextureParameters({Row("a", "", "1", "1", "", "", "uv")});
    EXPECT_TRUE(TextureManager::initialized);
}

}  // namespace
