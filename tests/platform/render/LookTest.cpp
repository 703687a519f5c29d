// What the look adds to a frame, each checked where it can be seen without pixel-exact pictures:
// antialiased edges, sRGB output of known colours in linear light, the tone map's shoulder, the
// hemisphere ambient, metal against matte reflections, contact darkening beside a caster, and the
// sun's shadow fitted to the casters whatever the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/RenderDevice.h"
#include "RenderTestScene.h"
#include "support/gl/HeadlessGl.h"

namespace {

using namespace Engine;

constexpr int kWidth = 128;
constexpr int kHeight = 96;

// Quad facing the eye with one material, drawn straight by the device (no renderer settings).
class LookDevice : public testing::Test {
protected:
    void SetUp() override {
        context_ = TestSupport::SharedGlContext();
        REQUIRE_GL_CONTEXT(context_);
        if (!device_) device_ = std::make_unique<RenderDevice>(context_->GetApi());
        ASSERT_TRUE(device_->IsReady());
        view_.worldToView = MakeWorldToView(Matrix4x4::Translate(Vector3(0, 0, -5)));
        view_.projection = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 20.0f);
        view_.cameraPosition = Vector3(0, 0, -5);
        view_.viewportWidth = kWidth;
        view_.viewportHeight = kHeight;
        view_.clearFlags = CameraClearFlags::SolidColor;
        view_.backgroundColor = Color(0, 0, 1, 1);
        material_->SetFloat("_SpecularHighlights", 0);
        material_->SetFloat("_GlossyReflections", 0);
    }
    static void TearDownTestSuite() { device_.reset(); }

    // The colour at the picture's centre.
    std::array<int, 4> DrawCentre() {
        DrawItem quad;
        quad.mesh = quad_;
        quad.material = material_;
        quad.worldBounds = quad_->GetBounds();
        Framebuffer* target = device_->GetColorTarget(9, kWidth, kHeight);
        EXPECT_NE(target, nullptr);
        if (!target) return {};
        device_->DrawView(target->GetId(), kWidth, kHeight, view_, {quad});
        target->Bind();
        const auto pixels = ReadPixelsTopDown(kWidth / 2, kHeight / 2, 1, 1);
        return {pixels[0], pixels[1], pixels[2], pixels[3]};
    }
    void Ambient(const Color& sky, const Color& ground) {
        view_.ambientColor = sky;
        view_.ambientGroundColor = ground;
    }

    GraphicsContext* context_ = nullptr;
    static inline std::unique_ptr<RenderDevice> device_;
    std::shared_ptr<Mesh> quad_ = Primitives::CreateQuad(2, 2);
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
    ViewSetup view_;
};

TEST_F(LookDevice, KnownColoursComeOutAsSrgbOfTheirLinearLight) {
    struct Case {
        float colour;   // sRGB of the material
        float ambient;  // linear light on it
        int expected;   // sRGB byte on the screen
    };
    // sRGB 0.5 is 0.214 in linear light. A pipeline without decoding would give 64 for the second
    // case, one that does not encode would give 55 for the first.
    const Case cases[] = {{0.5f, 1.0f, 128}, {0.5f, 0.5f, 93}, {1.0f, 0.2140f, 128}, {0.0f, 1.0f, 0}, {1.0f, 1.0f, 255}};
    for (const Case& c : cases) {
        material_->SetColor(Color(c.colour, c.colour, c.colour, 1));
        Ambient(Color(c.ambient, c.ambient, c.ambient, 1), Color(c.ambient, c.ambient, c.ambient, 1));
        const auto p = DrawCentre();
        EXPECT_NEAR(p[0], c.expected, 1) << c.colour << " under " << c.ambient;
        EXPECT_EQ(p[0], p[2]);
    }
    // The same colours in a picture on a white surface (decoded on each pixel, not once).
    for (const Case& c : cases) {
        auto picture = std::make_shared<Texture2D>(2, 2);
        picture->Fill(Color(c.colour, c.colour, c.colour, 1));
        picture->Apply();
        material_->SetTexture(Material::kMainTexture, picture);
        material_->SetColor(Color::White());
        Ambient(Color(c.ambient, c.ambient, c.ambient, 1), Color(c.ambient, c.ambient, c.ambient, 1));
        EXPECT_NEAR(DrawCentre()[0], c.expected, 1) << "picture of " << c.colour << " under " << c.ambient;
    }
    material_->SetTexture(Material::kMainTexture, nullptr);
    // Unlit materials show their colour as given.
    material_->SetShaderName("Unlit/Texture");
    material_->SetColor(Color(0.3f, 0.6f, 0.9f, 1));
    Ambient(Color::Black(), Color::Black());
    const auto unlit = DrawCentre();
    EXPECT_NEAR(unlit[0], 77, 1);
    EXPECT_NEAR(unlit[1], 153, 1);
    EXPECT_NEAR(unlit[2], 230, 1);
}

TEST_F(LookDevice, TheToneMapRollsBrightLightOffInsteadOfClipping) {
    material_->SetColor(Color::White());
    view_.toneMapping = true;
    int previous = -1;
    // Brighter light always gives a brighter picture, short of white (the curve reaches white
    // near ten times the light of a white face in the sun); black stays black.
    for (float light : {0.0f, 0.25f, 1.0f, 2.0f, 4.0f}) {
        Ambient(Color(light, light, light, 1), Color(light, light, light, 1));
        const int value = DrawCentre()[0];
        if (light == 0.0f) EXPECT_EQ(value, 0);
        else EXPECT_GT(value, previous) << light;
        EXPECT_LT(value, 255) << light;
        previous = value;
    }
    // Without the tone map the same light clips.
    view_.toneMapping = false;
    EXPECT_EQ(DrawCentre()[0], 255);
}

TEST_F(LookDevice, AmbientComesFromTheSkyAboveAndTheGroundBelow) {
    material_->SetColor(Color::White());
    Ambient(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
    struct Case {
        Vector3 normal;
        bool red, green;
    };
    const Case cases[] = {{Vector3::up(), true, false}, {Vector3::down(), false, true}, {Vector3::back(), true, true}};
    for (const Case& c : cases) {
        auto mesh = Primitives::CreateQuad(2, 2);
        mesh->SetNormals(std::vector<Vector3>(mesh->GetVertices().size(), c.normal));
        quad_ = mesh;
        const auto p = DrawCentre();
        EXPECT_EQ(p[0] > 100, c.red) << p[0];
        EXPECT_EQ(p[1] > 100, c.green) << p[1];
    }
}

TEST_F(LookDevice, SmoothMetalMirrorsTheSkyAndMatteStaysDark) {
    // No ambient light: only reflections can light the face. Looking straight at a vertical face,
    // it mirrors the horizon.
    Ambient(Color::Black(), Color::Black());
    view_.skyHorizonColor = Color(0, 1, 0, 1);
    view_.skyTopColor = Color(0, 0, 1, 1);
    material_->SetColor(Color::White());
    material_->SetFloat("_GlossyReflections", 1);
    struct Case {
        float metallic, glossiness;
        int minGreen, maxGreen;
    };
    const Case cases[] = {{1.0f, 1.0f, 230, 255}, {0.0f, 1.0f, 20, 80}, {0.0f, 0.0f, 0, 60}};
    for (const Case& c : cases) {
        material_->SetFloat("_Metallic", c.metallic);
        material_->SetFloat("_Glossiness", c.glossiness);
        const auto p = DrawCentre();
        EXPECT_GE(p[1], c.minGreen) << c.metallic << " " << c.glossiness;
        EXPECT_LE(p[1], c.maxGreen) << c.metallic << " " << c.glossiness;
        EXPECT_LT(p[0], 10);
    }
}

// Whole frames through the renderer, with the scene settings.
class LookFrame : public testing::Test {
protected:
    static void TearDownTestSuite() { renderer_.reset(); }
    void SetUp() override {
        context_ = TestSupport::SharedGlContext();
        REQUIRE_GL_CONTEXT(context_);
        if (!renderer_) renderer_ = std::make_unique<Renderer>(*context_);
        ASSERT_TRUE(renderer_->IsReady());
        runtime_ = std::make_unique<Runtime>();
        RenderSettings::toneMapping = false;
        RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color::White();
    }
    void TearDown() override { runtime_.reset(); }

    static std::shared_ptr<Material> Matte(const Color& color) {
        auto material = std::make_shared<Material>("Paint", "Standard");
        material->SetColor(color);
        material->SetFloat("_SpecularHighlights", 0);
        material->SetFloat("_GlossyReflections", 0);
        return material;
    }
    SceneObject* Add(std::shared_ptr<Mesh> mesh, const Color& color, const Vector3& position, bool casts = true) {
        SceneObject* object = CreateObject("Part");
        object->SetPosition(position);
        object->AddComponent<MeshHolder>()->SetSharedMesh(std::move(mesh));
        auto* renderer = object->AddComponent<MeshRendererComponent>();
        renderer->SetSharedMaterials({Matte(color)});
        renderer->castShadows = casts;
        return object;
    }
    static Camera* AddCamera(const Vector3& position, const Vector3& lookAt) { return RenderTest::AddBlackCamera(position, lookAt); }
    static int Red(const Picture& image, int x, int yFromBottom) { return image.Pixel(x, image.height - 1 - yFromBottom)[0]; }

    GraphicsContext* context_ = nullptr;
    static inline std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(LookFrame, AntialiasedEdgesHaveIntermediateValuesOnlyWithSamples) {
    // A white bar turned a little on black: without samples every pixel is black or white.
    SceneObject* bar = Add(Primitives::CreateBox(Vector3(0.3f, 3, 0.3f)), Color::White(), Vector3::zero());
    bar->SetRotation(Quaternion::Euler(0, 0, 12));
    Camera* camera = AddCamera(Vector3(0, 0, -4), Vector3::zero());
    struct Case {
        RenderQuality quality;
        bool smooth;
    };
    for (const Case& c : {Case{RenderQuality::Reduced, false}, Case{RenderQuality::Full, true}}) {
        RenderSettings::SetQuality(c.quality);
        const Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
        ASSERT_EQ(image.width, kWidth);
        int between = 0, white = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int v = Red(image, x, y);
                between += v > 20 && v < 235;
                white += v >= 235;
            }
        EXPECT_GT(white, 100);
        if (c.smooth) EXPECT_GT(between, kHeight) << "an edge pixel per row on each side";
        else EXPECT_EQ(between, 0);
    }
}

TEST_F(LookFrame, ContactDarkeningShadesTheGroundBesideACasterOnly) {
    // The ground casts too: it must not darken itself.
    Add(Primitives::CreatePlane(20, 20), Color::White(), Vector3::zero(), true);
    Add(Primitives::CreateBox(Vector3(0.4f, 1.0f, 0.4f)), Color::Red(), Vector3(0, 0.5f, 0));
    Camera* camera = AddCamera(Vector3(0, 6, -0.01f), Vector3::zero());
    camera->SetSurfaceOverride(kWidth, kHeight);
    // 7 cm from the caster's face.
    const Vector3 beside = camera->WorldToScreenPoint(Vector3(0.27f, 0, 0));
    const Vector3 far = camera->WorldToScreenPoint(Vector3(2.0f, 0, 0));
    camera->SetSurfaceOverride(0, 0);
    auto at = [&](const Picture& image, const Vector3& p) {
        return Red(image, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    RenderSettings::contactShadows = true;
    Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    EXPECT_EQ(at(image, far), 255);
    EXPECT_LT(at(image, beside), 235);
    RenderSettings::contactShadows = false;
    image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    EXPECT_EQ(at(image, beside), 255);
}

// OpenGL ES resolves its samples the same way (its blits are stricter about formats).
TEST(LookEs, AntialiasedEdgesOnOpenGlEs) {
    GraphicsContext* context = TestSupport::SharedGlEsContext();
    REQUIRE_GL_CONTEXT(context);
    Runtime runtime;
    Camera* camera = RenderTest::TiltedBarScene();
    Renderer renderer(*context);
    ASSERT_TRUE(renderer.IsReady());
    const Picture image = renderer.RenderCameraToTarget(*camera, kWidth, kHeight);
    ASSERT_EQ(image.width, kWidth);
    int between = 0, white = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        between += image.pixels[i] > 20 && image.pixels[i] < 235;
        white += image.pixels[i] >= 235;
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(between, kHeight);
}

TEST(SunShadowReach, TakesInWhereTheCastersShadowsFall) {
    const Bounds post = Bounds::FromMinMax(Vector3(-0.1f, 0, -0.1f), Vector3(0.1f, 2, 0.1f));
    struct Case {
        Vector3 sun;
        Vector3 min, max;
    };
    const Case cases[] = {
        {Vector3::down(), Vector3(-0.1f, 0, -0.1f), Vector3(0.1f, 2, 0.1f)},
        // At 45 degrees towards +x the 2 m post throws 2 m of shadow.
        {Vector3(1, -1, 0), Vector3(-0.1f, 0, -0.1f), Vector3(2.1f, 2, 0.1f)},
        // Towards -z at 45 degrees.
        {Vector3(0, -1, -1), Vector3(-0.1f, 0, -2.1f), Vector3(0.1f, 2, 0.1f)},
        // A sun at the horizon: only the casters themselves.
        {Vector3(1, 0, 0), Vector3(-0.1f, 0, -0.1f), Vector3(0.1f, 2, 0.1f)},
    };
    for (const Case& c : cases) {
        const Bounds reach = SunShadowReach(c.sun, post);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(reach.GetMin()[axis], c.min[axis], 1e-4f) << axis;
            EXPECT_NEAR(reach.GetMax()[axis], c.max[axis], 1e-4f) << axis;
        }
    }
}

}  // namespace
