// The hierarchy material operations on a small product: which materials each pattern, exclusion
// and lock reaches, the instance renaming, direct textures and the blend set-up, and a bad row
// that must not stop the other materials.
#include "materials/MaterialTools.h"

#include <gtest/gtest.h>

#include "MaterialsTestScene.h"
#include "product/ChangeConfiguration.h"
#include "materials/MaterialSelection.h"
#include "materials/RotateUV.h"
#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/math/Matrix4x4.h"

namespace {

using Configuration::ChangeConfiguration;
using Quorvel::Tools::MaterialTools;
using MaterialsTest::MakeRendered;

const Engine::Color kRed(1, 0, 0, 1);

class MaterialToolsTest : public testing::Test {
protected:
    void SetUp() override {
        product = Engine::CreateObject("Portail");
        MakeRendered("Cadre", product, {"cadre_alu", "tole_centrale_01"});
        Engine::SceneObject* leaf = MakeRendered("Vantail", product, {"tole_int_02", "tole_ext_01", "quincaillerie_inox$"});
        Engine::SceneObject* hidden = MakeRendered("Cache", leaf, {"tole_ext_cache"});
        hidden->SetActive(false);
    }

    // Names of the materials whose colour is red, in hierarchy order.
    std::vector<std::string> Red() const {
        std::vector<std::string> names;
        for (auto* renderer : product->GetComponentsInChildren<Engine::MeshRendererComponent>(true))
            for (const auto& material : renderer->GetSharedMaterials())
                if (material->GetColor() == kRed) names.push_back(material->name);
        return names;
    }

    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Engine::SceneObject* product = nullptr;
};

TEST_F(MaterialToolsTest, SearchPatternsChooseTheColouredMaterials) {
    struct Case {
        const char* search;
        const char* exclusion;
        bool alternatives;
        std::vector<std::string> coloured;
    } cases[] = {
        {"tole_ext*|tole_int*", "", true, {"tole_int_02", "tole_ext_01", "tole_ext_cache"}},
        {"*", "*$", true, {"cadre_alu", "tole_centrale_01", "tole_int_02", "tole_ext_01", "tole_ext_cache"}},
        {"", "", false, {"cadre_alu", "tole_centrale_01", "tole_int_02", "tole_ext_01", "quincaillerie_inox$", "tole_ext_cache"}},
        {"*_01", "", false, {"tole_centrale_01", "tole_ext_01"}},
        {"*ext*", "tole_ext_cache", false, {"tole_ext_01"}},
        // An alternative with no test (a star inside) is ignored; the other still selects.
        {"a*b|cadre*", "", true, {"cadre_alu"}},
        {"tole_centrale_01", "", false, {"tole_centrale_01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        for (auto* renderer : product->GetComponentsInChildren<Engine::MeshRendererComponent>(true))
            for (const auto& material : renderer->GetMaterials()) material->SetColor(Engine::Color::White());
        if (c.alternatives) ChangeConfiguration::ApplyColorToHierarchyMaterials(product, "_Color", kRed, c.search, c.exclusion);
        else MaterialTools::ApplyColorToHierarchy(product, "_Color", kRed, c.search, c.exclusion);
        EXPECT_EQ(Red(), c.coloured);
    }
}

TEST_F(MaterialToolsTest, InstancesTakeTheirDesignerNamesBeforeMatching) {
    // The operations work on each renderer's own copies, which are first named "... (Instance)".
    MaterialTools::ApplyColorToHierarchy(product, "_Color", kRed, "cadre_alu", "");
    EXPECT_EQ(Red(), std::vector<std::string>{"cadre_alu"});
    EXPECT_EQ(Quorvel::Tools::DesignerName("tole_ext (Instance)"), "tole_ext");
    EXPECT_EQ(Quorvel::Tools::DesignerName("tole_ext (Instance) (Instance)"), "tole_ext (Instance)");
    EXPECT_EQ(Quorvel::Tools::DesignerName("tole_ext"), "tole_ext");
}

TEST_F(MaterialToolsTest, LockedMaterialsEscapeLaterPatterns) {
    MaterialTools::LockMaterials(product, "tole_ext*", "");
    EXPECT_TRUE(log.CountContaining(Engine::Log::Level::Info, "\nLocking £tole_ext_01") == 1);
    MaterialTools::ApplyColorToHierarchy(product, "_Color", kRed, "tole_ext*", "");
    EXPECT_TRUE(Red().empty());
    // The exclusion "£" only leaves out a material named exactly "£".
    MaterialTools::ApplyColorToHierarchy(product, "_Color", kRed, "*", "£");
    EXPECT_EQ(Red().size(), 6u);
    EXPECT_EQ(MaterialsTest::MaterialNames(product),
              (std::vector<std::string>{"cadre_alu", "tole_centrale_01", "tole_int_02", "£tole_ext_01", "quincaillerie_inox$", "£tole_ext_cache"}));
}

TEST_F(MaterialToolsTest, ABadRowIsLoggedAndTheOtherMaterialsStillGetTheirs) {
    auto* manager = Engine::CreateObject("Textures")->AddComponent<TextureManager>();
    TextureManager::instance = manager;
    Quorvel::DynamicParameters::StringParameters row;
    row.Register("ref", "vitre");
    row.Register("texture", "(200,220,230)");
    row.Register("tailleX", "1");
    row.Register("tailleY", "1");
    row.Register("blendMode", "Shiny");
    manager->SetTextureParameters({row});
    ChangeConfiguration::ApplyParametersToHierarchyMaterials(product, "vitre", "tole*", "");
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Error, "Texture vitre not placed on "), 4);
    for (auto* renderer : product->GetComponentsInChildren<Engine::MeshRendererComponent>(true))
        for (const auto& material : renderer->GetMaterials())
            EXPECT_EQ(material->GetTexture("_MainTex") != nullptr, material->name.starts_with("tole")) << material->name;
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "Applying vitre to Portail, except for materials named  w/o patternRectangle"));
}

TEST_F(MaterialToolsTest, DirectTextureTakesTheRenderersScaleAndTheBlendMode) {
    auto texture = std::make_shared<Engine::Texture2D>(2, 2, "photo");
    Engine::SceneObject* leaf = product->GetChild(1);
    leaf->SetLocalScale(Engine::Vector3(2, 3, 1));
    ChangeConfiguration::ApplyTextureToHierarchyMaterials(leaf, "_MainTex", texture, "tole_ext_01", "", Quorvel::Enums::BlendMode::Cutout);
    const auto material = leaf->GetComponent<Engine::MeshRendererComponent>()->GetMaterials()[1];
    EXPECT_EQ(material->GetTexture("_MainTex"), texture);
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Engine::Vector2(2, 3));
    EXPECT_EQ(material->GetTag("RenderType"), "TransparentCutout");
    EXPECT_TRUE(material->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_TRUE(material->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(material->renderQueue, 2450);
}

TEST_F(MaterialToolsTest, RotateUVKeeps45DegreesUntilARotationIsSet) {
    Engine::SceneObject* cadre = product->GetChild(0);
    auto* rotate = cadre->AddComponent<Quorvel::Tools::RotateUV>();
    runtime.Step(0.1f);
    const auto material = cadre->GetComponent<Engine::MeshRendererComponent>()->GetSharedMaterial();
    auto angleOf = [&](const char* slot) {
        // The turn about the centre leaves the centre where it is and takes (1, 0.5) around it.
        const Engine::Vector3 p = material->GetMatrix(slot).MultiplyPoint3x4(Engine::Vector3(1.0f, 0.5f, 0));
        return std::atan2(p.y - 0.5f, p.x - 0.5f) * 180.0f / 3.14159265f;
    };
    EXPECT_NEAR(angleOf("_MainRotation"), 45.0f, 1e-3f);
    EXPECT_NEAR(angleOf("_DetailRotation"), 45.0f, 1e-3f);
    rotate->rotation = 30.0f;
    runtime.Step(0.1f);
    EXPECT_NEAR(angleOf("_MainRotation"), 30.0f, 1e-3f);
    EXPECT_NEAR(angleOf("_DetailRotation"), 30.0f, 1e-3f);
    EXPECT_EQ(rotate->detailRotation, 30.0f);
}

}  // namespace
