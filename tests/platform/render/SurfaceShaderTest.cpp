// The Standard surface program's slots, each seen in the picture: texture placement (scale,
// offset, turning matrix, swapped coordinates), detail and light maps, alpha test, normal maps,
// the sun and its shadow.
#include <gtest/gtest.h>

#include "support/gl/HeadlessGl.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Primitives.h"
#include "platform/render/gl/RenderDevice.h"
#include "support/Pixels.h"

namespace {

using namespace Engine;

constexpr int kWidth = 128;
constexpr int kHeight = 96;

using TestSupport::Pixel;

// Run on the desktop profile (false) and on OpenGL ES 3 (true), where the same sources must build.
class SurfaceShader : public testing::TestWithParam<bool> {
protected:
    // One device per profile for the suite: building the programs is the slow part.
    static void TearDownTestSuite() {
        devices_[0].reset();
        devices_[1].reset();
    }

    void SetUp() override {
        context_ = GetParam() ? TestSupport::SharedGlEsContext() : TestSupport::SharedGlContext();
        REQUIRE_GL_CONTEXT(context_);
        auto& device = devices_[GetParam() ? 1 : 0];
        if (!device) device = std::make_unique<RenderDevice>(context_->GetApi());
        device_ = device.get();
        ASSERT_TRUE(device_->IsReady());
        material_ = std::make_shared<Material>();
        // Matte, so that the slots' colours come out exactly.
        material_->SetFloat("_SpecularHighlights", 0);
        material_->SetFloat("_GlossyReflections", 0);
        // An orthographic eye at z = -5 looking along +Z that sees exactly x, y in -1..1 (so a
        // 2 x 2 quad at the origin fills the picture).
        view_.worldToView = MakeWorldToView(Matrix4x4::Translate(Vector3(0, 0, -5)));
        view_.projection = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 20.0f);
        view_.cameraPosition = Vector3(0, 0, -5);
        view_.viewportWidth = kWidth;
        view_.viewportHeight = kHeight;
        view_.clearFlags = CameraClearFlags::SolidColor;
        view_.backgroundColor = Color(0, 0, 1, 1);
        view_.ambientColor = Color::White();
        view_.ambientGroundColor = Color::White();
    }

    // Draws a 2 x 2 quad facing the eye with material_ and reads the picture.
    void Draw(std::vector<DrawItem> extra = {}) {
        std::vector<DrawItem> items = std::move(extra);
        DrawItem quad;
        quad.mesh = quad_;
        quad.material = material_;
        quad.worldBounds = quad_->GetBounds();
        items.push_back(quad);
        SortDrawItems(items, view_.cameraPosition);
        Framebuffer* target = device_->GetColorTarget(7, kWidth, kHeight);
        ASSERT_NE(target, nullptr);
        device_->DrawView(target->GetId(), kWidth, kHeight, view_, items);
        target->Bind();
        pixels_ = ReadPixelsTopDown(0, 0, kWidth, kHeight);
    }

    // Pixel at a fraction of the picture, measured from the bottom-left corner.
    Pixel At(float fx, float fy) const {
        return TestSupport::PixelFromBottom(pixels_, kWidth, kHeight, static_cast<int>(fx * kWidth), static_cast<int>(fy * kHeight));
    }

    // Two pixels: left red, right green (or as given), sampled without filtering.
    static std::shared_ptr<Texture2D> TwoPixels(const Color& left = Color::Red(), const Color& right = Color::Green()) {
        auto t = std::make_shared<Texture2D>(2, 1, "two");
        t->SetPixel(0, 0, left);
        t->SetPixel(1, 0, right);
        t->Apply();
        t->filterMode = FilterMode::Point;
        t->wrapMode = TextureWrapMode::Clamp;
        return t;
    }

    static bool IsRed(const Pixel& p) { return p.r > 200 && p.g < 40 && p.b < 40; }
    static bool IsGreen(const Pixel& p) { return p.g > 200 && p.r < 40 && p.b < 40; }

    GraphicsContext* context_ = nullptr;
    static inline std::unique_ptr<RenderDevice> devices_[2];
    RenderDevice* device_ = nullptr;
    std::shared_ptr<Mesh> quad_ = Primitives::CreateQuad(2, 2);
    std::shared_ptr<Material> material_;
    ViewSetup view_;
    std::vector<std::uint8_t> pixels_;
};

TEST_P(SurfaceShader, MainTextureFollowsScaleOffsetRotationAndOrientation) {
    material_->SetTexture("_MainTex", TwoPixels());
    Draw();
    EXPECT_TRUE(IsRed(At(0.25f, 0.5f)));
    EXPECT_TRUE(IsGreen(At(0.75f, 0.5f)));

    // Half the texture across the whole quad: all red; offset by a half: all green.
    material_->SetTextureScale("_MainTex", Vector2(0.5f, 1));
    Draw();
    EXPECT_TRUE(IsRed(At(0.9f, 0.5f)));
    material_->SetTextureOffset("_MainTex", Vector2(0.5f, 0));
    Draw();
    EXPECT_TRUE(IsGreen(At(0.1f, 0.5f)));
    material_->SetTextureScale("_MainTex", Vector2::one());
    material_->SetTextureOffset("_MainTex", Vector2::zero());

    // Half a turn about the texture centre swaps the sides.
    const Matrix4x4 halfTurn = Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0)) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 180)) *
                               Matrix4x4::Translate(Vector3(-0.5f, -0.5f, 0));
    material_->SetMatrix("_MainRotation", halfTurn);
    Draw();
    EXPECT_TRUE(IsGreen(At(0.25f, 0.5f)));
    EXPECT_TRUE(IsRed(At(0.75f, 0.5f)));
    material_->SetMatrix("_MainRotation", Matrix4x4::Identity());

    // The pattern's angle turns nothing by itself: the placement passes it through the matrices.
    material_->SetFloat("_uvOrientation", 90);
    Draw();
    EXPECT_TRUE(IsRed(At(0.25f, 0.5f)));
    EXPECT_TRUE(IsGreen(At(0.75f, 0.5f)));
    // A quarter turn about the texture centre: the texture's u now runs up the quad,
    // (u, v) -> (1 - v, u).
    const Matrix4x4 quarterTurn = Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0)) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90)) *
                                  Matrix4x4::Translate(Vector3(-0.5f, -0.5f, 0));
    material_->SetMatrix("_MainRotation", quarterTurn);
    Draw();
    EXPECT_TRUE(IsGreen(At(0.75f, 0.25f)));
    EXPECT_TRUE(IsRed(At(0.25f, 0.75f)));
}

TEST_P(SurfaceShader, DetailAndLightMapsMultiply) {
    material_->SetColor(Color(1, 1, 1, 1));
    auto detail = std::make_shared<Texture2D>(1, 1);
    detail->SetPixel(0, 0, Color(0.5f, 1, 1, 1));
    detail->Apply();
    material_->SetTexture("_DetailAlbedoMap", detail);
    // The light map darkens the left half, read through the second uv set.
    material_->SetTexture("_LightMap", TwoPixels(Color::Black(), Color::White()));
    auto mesh = quad_->Clone();
    mesh->SetUV2(mesh->GetUV());
    mesh->SetUV(std::vector<Vector2>(4, Vector2(0.5f, 0.5f)));
    quad_ = mesh;
    Draw();
    const Pixel right = At(0.75f, 0.5f);
    EXPECT_NEAR(right.r, 128, 2);
    EXPECT_EQ(right.g, 255);
    const Pixel left = At(0.25f, 0.5f);
    EXPECT_EQ(left.r + left.g + left.b, 0);
}

TEST_P(SurfaceShader, AlphaTestDropsFragmentsBelowTheCutoff) {
    material_->SetTexture("_MainTex", TwoPixels(Color(1, 0, 0, 0.2f), Color(1, 0, 0, 0.8f)));
    Draw();
    EXPECT_TRUE(IsRed(At(0.25f, 0.5f)));  // without the keyword alpha does not matter
    EXPECT_EQ(At(0.25f, 0.5f).a, 255);
    material_->EnableKeyword("_ALPHATEST_ON");
    Draw();
    EXPECT_EQ(At(0.25f, 0.5f).b, 255);
    EXPECT_TRUE(IsRed(At(0.75f, 0.5f)));
    material_->SetFloat("_Cutoff", 0.9f);
    Draw();
    EXPECT_EQ(At(0.75f, 0.5f).b, 255);
}

TEST_P(SurfaceShader, NormalMapTurnsTheSurfaceTowardsTheSun) {
    // Sun straight down: a surface facing the eye gets no direct light, only the dark ambient.
    view_.ambientColor = Color(0.01f, 0.01f, 0.01f, 1);
    view_.ambientGroundColor = view_.ambientColor;
    view_.sun.enabled = true;
    view_.sun.direction = Vector3::down();
    auto up = std::make_shared<Texture2D>(1, 1);
    // Tangent-space normal along the bitangent: the texture's v direction, world up on this quad.
    up->SetPixelData(1, 1, {128, 255, 128, 255});
    material_->SetTexture("_BumpMap", up);
    Draw();
    EXPECT_LT(At(0.5f, 0.5f).r, 40);
    material_->EnableKeyword("_NORMALMAP");
    Draw();
    EXPECT_GT(At(0.5f, 0.5f).r, 230);
}

TEST_P(SurfaceShader, SunLightsAndShadowsWithPartialStrength) {
    view_.ambientColor = Color(0.2f, 0.2f, 0.2f, 1);
    view_.ambientGroundColor = view_.ambientColor;
    view_.sun.enabled = true;
    view_.sun.direction = Vector3::forward();  // from the eye into the picture
    view_.sun.shadows = true;
    view_.sun.shadowStrength = 0.5f;
    // A small box in front of the quad's left half shadows it.
    auto caster = std::make_shared<Material>();
    caster->SetColor(Color::Black());
    DrawItem box;
    box.mesh = Primitives::CreateBox(Vector3(0.6f, 0.6f, 0.2f));
    box.material = caster;
    box.objectToWorld = Matrix4x4::Translate(Vector3(-0.5f, 0, -1));
    box.worldBounds = box.mesh->GetBounds().Transformed(box.objectToWorld);
    view_.shadow = FitSunShadow(view_.sun.direction, quad_->GetBounds(), box.worldBounds, 256);
    // The eye moves between box and quad, so that it sees the quad only.
    view_.worldToView = MakeWorldToView(Matrix4x4::Translate(Vector3(0, 0, -0.5f)));
    view_.cameraPosition = Vector3(0, 0, -0.5f);
    view_.projection = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 20.0f);
    Draw({box});
    const Pixel lit = At(0.75f, 0.5f), shadowed = At(0.25f, 0.5f);
    // Lit: 0.2 + 1.0 = 1.2 -> 255. Shadowed at strength 0.5: 0.2 + 0.5 = 0.7 in linear light,
    // 0.854 in sRGB -> about 218.
    EXPECT_EQ(lit.r, 255);
    EXPECT_NEAR(shadowed.r, 218, 6);
    view_.sun.shadows = false;
    Draw({box});
    EXPECT_EQ(At(0.25f, 0.5f).r, 255);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SurfaceShader, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Es3" : "DesktopCore"; });

}  // namespace
