#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Texture2D;
using Engine::Vector2;

TEST(Material, NewStandardMaterialHasTheStandardSlots) {
    const Material m;
    EXPECT_EQ(m.GetShaderName(), "Standard");
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_TRUE(m.HasTexture("_MainTex"));
    EXPECT_TRUE(m.HasTexture("_LightMap"));
    EXPECT_EQ(m.GetTexture("_BumpMap"), nullptr);
    EXPECT_EQ(m.GetTextureScale("_DetailAlbedoMap"), Vector2::one());
    EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.5f);
    EXPECT_TRUE(m.GetMatrix("_MainRotation").IsIdentity());
    EXPECT_EQ(m.renderQueue, 2000);
    // Missing slots read as empty values.
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    EXPECT_EQ(m.GetColor("_Nothing"), Color::Clear());
    EXPECT_EQ(m.GetFloat("_Nothing"), 0.0f);
}

TEST(Material, CopiesOwnEverySlotAndDoNotShareChanges) {
    auto texture = std::make_shared<Texture2D>(2, 2, "wood");
    Material original("Panel", "Standard");
    original.SetColor(Color(0.2f, 0.3f, 0.4f, 1));
    original.SetColor("_EmissionColor", Color::Red());
    original.SetTexture("_MainTex", texture);
    original.SetTextureScale("_MainTex", Vector2(2, 3));
    original.SetTextureOffset("_MainTex", Vector2(0.5f, 0));
    original.SetFloat("_uvOrientation", 1);
    original.SetMatrix("_DetailRotation", Engine::Matrix4x4::Scale(Engine::Vector3(2, 2, 2)));
    original.EnableKeyword("_ALPHATEST_ON");
    original.SetOverrideTag("RenderType", "TransparentCutout");
    original.renderQueue = 2450;

    Material copy(original);
    EXPECT_EQ(copy.name, "Panel");
    EXPECT_EQ(copy.GetColor(), Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(copy.GetColor("_EmissionColor"), Color::Red());
    EXPECT_EQ(copy.GetTexture("_MainTex"), texture);  // textures themselves are shared
    EXPECT_EQ(copy.GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_EQ(copy.GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    EXPECT_EQ(copy.GetFloat("_uvOrientation"), 1.0f);
    EXPECT_EQ(copy.GetMatrix("_DetailRotation")(1, 1), 2.0f);
    EXPECT_TRUE(copy.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(copy.GetTag("RenderType"), "TransparentCutout");
    EXPECT_EQ(copy.renderQueue, 2450);

    copy.SetColor(Color::Blue());
    copy.SetTextureScale("_MainTex", Vector2(9, 9));
    copy.DisableKeyword("_ALPHATEST_ON");
    EXPECT_EQ(original.GetColor(), Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(original.GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_TRUE(original.IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST(Material, AssignmentMovesTheVersionPastBoth) {
    Material a, b;
    for (int i = 0; i < 5; ++i) b.SetFloat("_x", static_cast<float>(i));
    const auto before = a.GetVersion();
    a = b;
    EXPECT_GT(a.GetVersion(), before);
    EXPECT_GT(a.GetVersion(), b.GetVersion());
    Material c("Keep", "Standard");
    c.CopyPropertiesFromMaterial(b);
    EXPECT_EQ(c.name, "Keep");
    EXPECT_EQ(c.GetFloat("_x"), 4.0f);
}

TEST(Material, KeywordsAndTagsToggle) {
    Material m;
    const auto v0 = m.GetVersion();
    m.EnableKeyword("_NORMALMAP");
    m.EnableKeyword("_ALPHABLEND_ON");
    EXPECT_EQ(m.GetShaderKeywords(), (std::vector<std::string>{"_ALPHABLEND_ON", "_NORMALMAP"}));
    const auto v1 = m.GetVersion();
    EXPECT_GT(v1, v0);
    m.DisableKeyword("_MISSING");
    EXPECT_EQ(m.GetVersion(), v1);  // nothing changed
    m.DisableKeyword("_NORMALMAP");
    EXPECT_FALSE(m.IsKeywordEnabled("_NORMALMAP"));
    EXPECT_EQ(m.GetTag("Queue", "Geometry"), "Geometry");
    m.SetOverrideTag("Queue", "Transparent");
    EXPECT_EQ(m.GetTag("Queue", "Geometry"), "Transparent");
    m.SetOverrideTag("Queue", "");
    EXPECT_EQ(m.GetTag("Queue"), "");
}

TEST(Texture2D, RowsCountFromTheBottomAndTopDownDataIsFlipped) {
    Texture2D t(2, 3);
    // Top row red, others white, given top row first.
    std::vector<std::uint8_t> topDown(2 * 3 * 4, 255);
    for (int x = 0; x < 2; ++x) {
        topDown[x * 4 + 1] = 0;
        topDown[x * 4 + 2] = 0;
    }
    const auto v0 = t.GetVersion();
    ASSERT_TRUE(t.SetPixelDataTopDown(2, 3, topDown));
    EXPECT_GT(t.GetVersion(), v0);
    EXPECT_EQ(t.GetPixel(1, 2), Color::Red());
    EXPECT_EQ(t.GetPixel(1, 0), Color::White());
    EXPECT_EQ(t.GetPixelDataTopDown(), topDown);
    EXPECT_FALSE(t.SetPixelData(3, 3, topDown));
    EXPECT_EQ(t.GetWidth(), 2);
}

TEST(Texture2D, SetPixelNeedsApplyAndBilinearBlends) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color::Black());
    const auto v = t.GetVersion();
    t.SetPixel(1, 0, Color::White());
    EXPECT_EQ(t.GetVersion(), v);
    t.Apply();
    EXPECT_GT(t.GetVersion(), v);
    const Color mid = t.GetPixelBilinear(0.5f, 0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-5f);
}

TEST(Sprite, WholeTextureByDefaultAndUvRect) {
    auto texture = std::make_shared<Texture2D>(64, 32, "icons");
    const auto whole = Engine::Sprite::Create(texture);
    EXPECT_EQ(whole->rect, Engine::Rect(0, 0, 64, 32));
    EXPECT_EQ(whole->name, "icons");
    const auto part = Engine::Sprite::Create(texture, Engine::Rect(16, 8, 16, 16), Vector2(0, 1));
    EXPECT_EQ(part->GetUVRect(), Engine::Rect(0.25f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(part->GetPivotPixels(), Vector2(0, 16));
    EXPECT_EQ(part->GetSize(), Vector2(0.16f, 0.16f));
    EXPECT_EQ(part->border, Engine::Vector4());
    EXPECT_FALSE(part->HasBorder());
}

TEST(Sprite, BorderIsGivenAtCreationAndKeptInsideTheRectangle) {
    using Engine::Vector4;
    auto texture = std::make_shared<Texture2D>(64, 32, "frame");
    struct Case {
        const char* what;
        Vector4 given;
        Vector4 kept;
        const char* warning;  // part of the warning, or none
    };
    const Case cases[] = {
        {"valid", {4, 2, 6, 8}, {4, 2, 6, 8}, nullptr},
        {"exactly the rectangle", {30, 0, 34, 32}, {30, 0, 34, 32}, nullptr},
        {"negative and NaN widths", {-3, NAN, 5, INFINITY}, {0, 0, 5, 0}, "negative or invalid"},
        // 96 across 64 pixels: both narrowed by two thirds; 48 down 32 likewise.
        {"wider than the sprite", {48, 24, 48, 24}, {32, 16, 32, 16}, "wider than the sprite"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture log;
        const auto sprite = Engine::Sprite::Create(texture, Engine::Rect(), Vector2(0.5f, 0.5f), 100.0f, c.given);
        EXPECT_NEAR(sprite->border.x, c.kept.x, 1e-4f) << c.what;
        EXPECT_NEAR(sprite->border.y, c.kept.y, 1e-4f) << c.what;
        EXPECT_NEAR(sprite->border.z, c.kept.z, 1e-4f) << c.what;
        EXPECT_NEAR(sprite->border.w, c.kept.w, 1e-4f) << c.what;
        EXPECT_TRUE(sprite->HasBorder()) << c.what;
        if (c.warning) {
            EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, c.warning), 1) << c.what;
            EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "Sprite \"frame\""), 1) << c.what;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.what;
        }
    }
    // Set later, against the sprite's own rectangle rather than the texture's.
    const auto part = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 10, 10));
    part->SetBorder(Vector4(2, 2, 2, 2));
    EXPECT_EQ(part->border, Vector4(2, 2, 2, 2));
    Engine::Log::Capture log;
    part->SetBorder(Vector4(12, 0, 8, 0));
    EXPECT_NEAR(part->border.x, 6.0f, 1e-5f);
    EXPECT_NEAR(part->border.z, 4.0f, 1e-5f);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "wider than the sprite"), 1);
}

}  // namespace
