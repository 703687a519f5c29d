// Whole frames through the Renderer on a headless context: scenes of components drawn by their
// cameras, with the sun and its shadow, render queues, culling masks, several cameras, targets,
// the frame hooks and the overlay.
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/Gl.h"
#include "RenderTestScene.h"
#include "support/Pixels.h"
#include "support/gl/HeadlessGl.h"

namespace {

using namespace Engine;

constexpr int kWidth = 128;
constexpr int kHeight = 96;

using TestSupport::Pixel;

// Pixel at screen coordinates (origin bottom-left), clamped into the picture.
Pixel At(const Picture& image, float x, float y) {
    return TestSupport::PixelFromBottom(image, static_cast<int>(x), static_cast<int>(y));
}

int Brightness(const Pixel& p) { return p.r + p.g + p.b; }

class SceneRender : public testing::Test {
protected:
    static void TearDownTestSuite() { renderer_.reset(); }

    void SetUp() override {
        context_ = TestSupport::SharedGlContext();
        REQUIRE_GL_CONTEXT(context_);
        if (!renderer_) renderer_ = std::make_unique<Renderer>(*context_);
        ASSERT_TRUE(renderer_->IsReady());
        ASSERT_EQ(renderer_->GetScreenWidth(), kWidth);
        RenderSettings::shadowResolution = 1024;
        // Exact colours below: linear light without the tone map; contact darkening has its own
        // test.
        RenderSettings::toneMapping = false;
        RenderSettings::contactShadows = false;
        runtime_ = std::make_unique<Runtime>();
    }
    void TearDown() override {
        if (renderer_) renderer_->Detach();
        runtime_.reset();
    }

    static std::shared_ptr<Material> Colored(const Color& color, const std::string& name = "Paint") {
        auto material = std::make_shared<Material>(name, "Standard");
        material->SetColor(color);
        material->SetFloat("_Glossiness", 0);
        // Matte: no highlight and no reflected sky, so that colours can be checked exactly.
        material->SetFloat("_SpecularHighlights", 0);
        material->SetFloat("_GlossyReflections", 0);
        return material;
    }
    static std::shared_ptr<Material> Blended(const Color& color) {
        auto material = Colored(color, "Glass");
        material->EnableKeyword("_ALPHABLEND_ON");
        material->renderQueue = static_cast<int>(RenderQueue::Transparent);
        return material;
    }
    SceneObject* Add(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                     const Vector3& position, SceneObject* parent = nullptr) {
        SceneObject* object = CreateObject(name, parent);
        object->SetPosition(position);
        object->AddComponent<MeshHolder>()->SetSharedMesh(std::move(mesh));
        object->AddComponent<MeshRendererComponent>()->SetSharedMaterials({std::move(material)});
        return object;
    }
    static Camera* AddCamera(const Vector3& position, const Vector3& lookAt) { return RenderTest::AddBlackCamera(position, lookAt); }
    // A camera at z = -5 looking along +Z that sees x, y in -1..1 (orthographic).
    Camera* AddFrontCamera() {
        Camera* camera = AddCamera(Vector3(0, 0, -5), Vector3::zero());
        camera->orthographic = true;
        camera->orthographicSize = 1.0f;
        return camera;
    }
    // Ambient light only, at full strength: surfaces show their colours as they are.
    static void FlatLight() { Ambient(Color::White()); }
    // The same ambient light from the sky and from the ground.
    static void Ambient(const Color& color) {
        RenderSettings::ambientSkyColor = color;
        RenderSettings::ambientGroundColor = color;
    }

    Light* AddSun(const Vector3& direction) {
        SceneObject* object = CreateObject("Sun");
        object->SetRotation(Quaternion::LookRotation(direction));
        auto* light = object->AddComponent<Light>();
        light->color = Color::White();
        light->shadowStrength = 1.0f;
        return light;
    }

    GraphicsContext* context_ = nullptr;
    static inline std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(SceneRender, LitRedCubeCastsItsShadowOnTheGround) {
    // Linear light: a twentieth of the sun's (about half its brightness on the screen).
    Ambient(Color(0.05f, 0.05f, 0.05f, 1));
    Add("Ground", Primitives::CreatePlane(20, 20), Colored(Color(0.6f, 0.6f, 0.6f, 1)), Vector3::zero());
    Add("Cube", Primitives::CreateBox(), Colored(Color::Red()), Vector3(0, 0.5f, 0));
    // The sun shines down at 45 degrees towards +X: the cube's shadow lies on x in 0.5 .. 1.5.
    AddSun(Vector3(1, -1, 0));
    Camera* camera = AddCamera(Vector3(0, 3, -6), Vector3(0, 0.5f, 0));

    const Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    const Vector3 cubeCentre = camera->WorldToScreenPoint(Vector3(0, 0.5f, 0));
    const Pixel cube = At(image, cubeCentre.x, cubeCentre.y);
    EXPECT_GT(cube.r, 2 * cube.g) << cube.r << " " << cube.g << " " << cube.b;
    EXPECT_GT(cube.r, 2 * cube.b);

    camera->SetSurfaceOverride(kWidth, kHeight);
    const Vector3 inShadow = camera->WorldToScreenPoint(Vector3(1.0f, 0, 0));
    const Vector3 lit = camera->WorldToScreenPoint(Vector3(-1.5f, 0, 0));
    camera->SetSurfaceOverride(0, 0);
    const Pixel shadowPixel = At(image, inShadow.x, inShadow.y);
    const Pixel litPixel = At(image, lit.x, lit.y);
    EXPECT_LT(Brightness(shadowPixel) * 2, Brightness(litPixel)) << Brightness(shadowPixel) << " vs " << Brightness(litPixel);
    // The shadowed ground still gets the ambient light.
    EXPECT_GT(shadowPixel.r, 20);

    // Without the sun's shadows both spots are lit alike.
    FindObjectOfType<Light>()->shadows = false;
    const Picture unshadowed = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    EXPECT_NEAR(Brightness(At(unshadowed, inShadow.x, inShadow.y)), Brightness(litPixel), 6);
}

TEST_F(SceneRender, EachShadowFilterShadowsReceiversOnly) {
    // Two ground strips under a long bar, the sun straight down: the bar's shadow crosses both,
    // but only the strip that receives shadows shows it, whichever filter (and contact
    // darkening) the settings choose.
    Ambient(Color(0.05f, 0.05f, 0.05f, 1));
    Add("Receiving", Primitives::CreateBox(Vector3(1, 0.02f, 4)), Colored(Color(0.6f, 0.6f, 0.6f, 1)), Vector3(-0.6f, 0, 0));
    SceneObject* other =
        Add("Not receiving", Primitives::CreateBox(Vector3(1, 0.02f, 4)), Colored(Color(0.6f, 0.6f, 0.6f, 1)), Vector3(0.6f, 0, 0));
    other->GetComponent<MeshRendererComponent>()->receiveShadows = false;
    Add("Bar", Primitives::CreateBox(Vector3(3, 0.1f, 0.4f)), Colored(Color::Red()), Vector3(0, 1.0f, 0));
    AddSun(Vector3(0, -1, 0.0001f));
    Camera* camera = AddCamera(Vector3(0, 4, -4), Vector3(0, 0, 0));
    camera->SetSurfaceOverride(kWidth, kHeight);
    const Vector3 shadowed = camera->WorldToScreenPoint(Vector3(-0.6f, 0.01f, 0));
    const Vector3 litBeside = camera->WorldToScreenPoint(Vector3(-0.6f, 0.01f, -1.2f));
    const Vector3 notReceiving = camera->WorldToScreenPoint(Vector3(0.6f, 0.01f, 0));
    camera->SetSurfaceOverride(0, 0);
    struct Case {
        const char* name;
        bool soft;
        bool contact;
    };
    for (const Case& c : {Case{"narrow", false, false}, Case{"soft", true, false}, Case{"soft with contact", true, true},
                          Case{"narrow with contact", false, true}}) {
        SCOPED_TRACE(c.name);
        RenderSettings::softShadows = c.soft;
        RenderSettings::contactShadows = c.contact;
        const Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
        const int lit = Brightness(At(image, litBeside.x, litBeside.y));
        EXPECT_LT(Brightness(At(image, shadowed.x, shadowed.y)) * 2, lit);
        EXPECT_NEAR(Brightness(At(image, notReceiving.x, notReceiving.y)), lit, 6);
    }
}

// A glazed part: a glass pane (sub-mesh 0) beside its opaque frame (sub-mesh 1), the frame a unit
// box at the origin, the pane 1.5 further along +Z.
std::shared_ptr<Mesh> GlassThenFrame() {
    const auto glass = Primitives::CreateBox(Vector3(1, 1, 0.1f));
    const auto frame = Primitives::CreateBox();
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    for (const Vector3& v : glass->GetVertices()) vertices.push_back(v + Vector3(0, 0, 1.5f));
    vertices.insert(vertices.end(), frame->GetVertices().begin(), frame->GetVertices().end());
    normals = glass->GetNormals();
    normals.insert(normals.end(), frame->GetNormals().begin(), frame->GetNormals().end());
    uv = glass->GetUV();
    uv.insert(uv.end(), frame->GetUV().begin(), frame->GetUV().end());
    std::vector<int> frameTriangles = frame->GetTriangles(0);
    for (int& index : frameTriangles) index += glass->GetVertexCount();
    auto mesh = std::make_shared<Mesh>("Glazed part");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(glass->GetTriangles(0), 0);
    mesh->SetTriangles(std::move(frameTriangles), 1);
    return mesh;
}

TEST_F(SceneRender, AnOpaqueLaterMaterialCastsItsShadowFromOutOfView) {
    // Linear light: a twentieth of the sun's (about half its brightness on the screen).
    Ambient(Color(0.05f, 0.05f, 0.05f, 1));
    // A small ground and a cube on it: what the camera sees reaches no higher than 1.
    Add("Ground", Primitives::CreatePlane(4, 4), Colored(Color(0.6f, 0.6f, 0.6f, 1)), Vector3::zero());
    Add("Cube", Primitives::CreateBox(), Colored(Color::Red()), Vector3(0, 0.5f, 1.5f));
    // High up on the sun's side, out of view: the frame's shadow falls around the origin.
    SceneObject* part = Add("Glazed part", GlassThenFrame(), Blended(Color(0.5f, 0.7f, 1.0f, 0.3f)), Vector3(-6, 6, 0));
    part->GetComponent<MeshRendererComponent>()->SetSharedMaterials({Blended(Color(0.5f, 0.7f, 1.0f, 0.3f)), Colored(Color::Blue())});
    AddSun(Vector3(1, -1, 0));
    Camera* camera = AddCamera(Vector3(0, 3, -6), Vector3(0, 0.5f, 0));

    const Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    ASSERT_EQ(image.width, kWidth);
    camera->SetSurfaceOverride(kWidth, kHeight);
    const Vector3 framePosition = camera->WorldToViewportPoint(Vector3(-6, 6, 0));
    const Vector3 inShadow = camera->WorldToScreenPoint(Vector3(0, 0, 0));
    const Vector3 lit = camera->WorldToScreenPoint(Vector3(-1.5f, 0, -1));
    camera->SetSurfaceOverride(0, 0);
    ASSERT_FALSE(framePosition.x >= -0.2f && framePosition.x <= 1.2f && framePosition.y >= -0.2f && framePosition.y <= 1.2f)
        << "the part must be out of view";
    const Pixel shadowPixel = At(image, inShadow.x, inShadow.y), litPixel = At(image, lit.x, lit.y);
    EXPECT_LT(Brightness(shadowPixel) * 2, Brightness(litPixel)) << Brightness(shadowPixel) << " vs " << Brightness(litPixel);

    // The glass alone casts none.
    part->GetComponent<MeshRendererComponent>()->SetSharedMaterials({Blended(Color(0.5f, 0.7f, 1.0f, 0.3f))});
    const Picture glassOnly = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    EXPECT_NEAR(Brightness(At(glassOnly, inShadow.x, inShadow.y)), Brightness(litPixel), 6);
}

TEST_F(SceneRender, ShadowsFallOnABackgroundPhotoPlane) {
    // A product in front of an upright "photo" drawn unlit: the sun from behind the camera puts
    // the product's shadow on the photo.
    Ambient(Color(0.3f, 0.3f, 0.3f, 1));
    auto photo = std::make_shared<Material>("Photo", "Unlit/Texture");
    photo->SetColor(Color(0.8f, 0.8f, 0.8f, 1));
    Add("Photo", Primitives::CreateQuad(8, 6), photo, Vector3(0, 0, 2));
    SceneObject* post = Add("Post", Primitives::CreateBox(Vector3(0.4f, 2, 0.4f)), Colored(Color::Blue()), Vector3(0, 0, 0));
    post->GetComponent<MeshRendererComponent>()->receiveShadows = false;
    AddSun(Vector3(0.5f, 0, 1));
    Camera* camera = AddCamera(Vector3(0, 0, -6), Vector3::zero());
    const Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    camera->SetSurfaceOverride(kWidth, kHeight);
    // The post's shadow on the photo plane is shifted towards +X by 2 * 0.5 = 1.
    const Vector3 shadow = camera->WorldToScreenPoint(Vector3(1.0f, 0, 2));
    const Vector3 clear = camera->WorldToScreenPoint(Vector3(-2.0f, 0, 2));
    const Pixel inShadow = At(image, shadow.x, shadow.y), outside = At(image, clear.x, clear.y);
    EXPECT_NEAR(outside.r, 204, 3);  // unlit: the photo's own colour
    EXPECT_LT(inShadow.r, 40);
}

TEST_F(SceneRender, AShadowCatcherDarkensWhatLiesBehindOnlyWhereTheShadowFalls) {
    // A cube on a catcher plane before a white background (standing in for a photo): the ground
    // is invisible where the sun reaches it and darkens the white by the catcher's alpha in the
    // cube's shadow.
    Ambient(Color(0.3f, 0.3f, 0.3f, 1));
    auto catcher = std::make_shared<Material>("Catcher", Material::kShadowCatcherShader);
    catcher->SetColor(Color(0, 0, 0, 0.5f));
    catcher->EnableKeyword("_ALPHABLEND_ON");
    catcher->renderQueue = static_cast<int>(RenderQueue::Transparent);
    SceneObject* ground = Add("Catcher", Primitives::CreatePlane(20, 20), catcher, Vector3::zero());
    ground->GetComponent<MeshRendererComponent>()->castShadows = false;
    Add("Cube", Primitives::CreateBox(), Colored(Color::Red()), Vector3(0, 0.5f, 0));
    AddSun(Vector3(1, -1, 0));
    Camera* camera = AddCamera(Vector3(0, 3, -6), Vector3(0, 0.5f, 0));
    camera->backgroundColor = Color::White();
    const Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    camera->SetSurfaceOverride(kWidth, kHeight);
    const Vector3 inShadow = camera->WorldToScreenPoint(Vector3(1.0f, 0, 0));
    const Vector3 lit = camera->WorldToScreenPoint(Vector3(-1.5f, 0, 0));
    const Vector3 cube = camera->WorldToScreenPoint(Vector3(0, 0.5f, 0));
    camera->SetSurfaceOverride(0, 0);
    const Pixel shadowPixel = At(image, inShadow.x, inShadow.y), litPixel = At(image, lit.x, lit.y), cubePixel = At(image, cube.x, cube.y);
    EXPECT_EQ(litPixel.r, 255);
    EXPECT_EQ(litPixel.b, 255);
    EXPECT_NEAR(shadowPixel.r, 128, 8);
    EXPECT_NEAR(shadowPixel.g, shadowPixel.r, 2);  // darker, not tinted
    EXPECT_GT(cubePixel.r, 2 * cubePixel.g);
}

TEST_F(SceneRender, OneOffPicturesKeepTheCamerasOverrideAndReuseTheirFramebuffer) {
    // Linear light: a twentieth of the sun's (about half its brightness on the screen).
    Ambient(Color(0.05f, 0.05f, 0.05f, 1));
    Add("Ground", Primitives::CreatePlane(20, 20), Colored(Color(0.6f, 0.6f, 0.6f, 1)), Vector3::zero());
    SceneObject* cube = Add("Cube", Primitives::CreateBox(), Colored(Color::Red()), Vector3(0, 0.5f, 0));
    AddSun(Vector3(1, -1, 0));
    Camera* camera = AddCamera(Vector3(0, 3, -6), Vector3(0, 0.5f, 0));
    // The caller's own surface size, other than the pictures'.
    camera->SetSurfaceOverride(64, 48);

    const int madeBefore = renderer_->GetFramebuffersMade();
    const Picture first = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    EXPECT_EQ(camera->GetSurfaceWidth(), 64);
    EXPECT_EQ(camera->GetSurfaceHeight(), 48);
    const int madeForFirst = renderer_->GetFramebuffersMade();
    EXPECT_LE(madeForFirst - madeBefore, 1);
    const Picture second = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    ASSERT_EQ(second.width, kWidth);
    ASSERT_EQ(second.height, kHeight);
    EXPECT_TRUE(second.pixels == first.pixels) << "the same picture twice";
    EXPECT_EQ(renderer_->GetFramebuffersMade(), madeForFirst) << "the framebuffer is kept for the same size";

    // The kept framebuffer shows the scene as it is now.
    const Vector3 cubeCentre = camera->WorldToScreenPoint(Vector3(0, 0.5f, 0)) * 2.0f;  // override is half the picture
    cube->GetComponent<MeshRendererComponent>()->GetMaterial()->SetColor(Color::Green());
    const Picture changed = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    EXPECT_GT(At(changed, cubeCentre.x, cubeCentre.y).g, 2 * At(changed, cubeCentre.x, cubeCentre.y).r);
    EXPECT_GT(At(first, cubeCentre.x, cubeCentre.y).r, 2 * At(first, cubeCentre.x, cubeCentre.y).g);

    // Without an override there is still none afterwards; another size makes a new framebuffer.
    camera->SetSurfaceOverride(0, 0);
    EXPECT_EQ(renderer_->RenderCameraToTarget(*camera, kWidth / 2, kHeight / 2).width, kWidth / 2);
    EXPECT_EQ(camera->GetSurfaceOverrideWidth(), 0);
    EXPECT_EQ(camera->GetSurfaceWidth(), Camera::GetScreenWidth());
    EXPECT_EQ(renderer_->GetFramebuffersMade(), madeForFirst + 1);

    // A frame drawn without one-off pictures lets the framebuffer go.
    renderer_->RenderFrame();
    renderer_->RenderFrame();
    const int madeAfterFrames = renderer_->GetFramebuffersMade();
    renderer_->RenderCameraToTarget(*camera, kWidth / 2, kHeight / 2);
    EXPECT_EQ(renderer_->GetFramebuffersMade(), madeAfterFrames + 1);
}

TEST_F(SceneRender, TransparentBehindOpaqueIsHiddenAndInFrontBlends) {
    FlatLight();
    AddFrontCamera();
    // Left half: a grey wall with half transparent green behind it. Right half: red with half
    // transparent green in front of it.
    const auto half = Primitives::CreateQuad(1, 2);
    Add("Wall", half, Colored(Color(0.5f, 0.5f, 0.5f, 1)), Vector3(-0.5f, 0, 0));
    Add("Behind", half, Blended(Color(0, 1, 0, 0.5f)), Vector3(-0.5f, 0, 1));
    Add("Front", half, Blended(Color(0, 1, 0, 0.5f)), Vector3(0.5f, 0, -1));
    Add("Red", half, Colored(Color(1, 0, 0, 1)), Vector3(0.5f, 0, 0));
    renderer_->RenderFrame();
    const Picture image = renderer_->ReadScreen();
    const Pixel left = At(image, kWidth * 0.25f, kHeight * 0.5f);
    EXPECT_EQ(left.r, 128);
    EXPECT_EQ(left.g, 128);
    const Pixel right = At(image, kWidth * 0.75f, kHeight * 0.5f);
    EXPECT_NEAR(right.r, 128, 2);
    EXPECT_NEAR(right.g, 128, 2);
    EXPECT_EQ(right.b, 0);
    EXPECT_EQ(right.a, 255);
}

TEST_F(SceneRender, TransparentQueueDrawsBackToFront) {
    FlatLight();
    Camera* camera = AddFrontCamera();
    // Listed near first: drawing in list order would put red over green.
    Add("Near", Primitives::CreateQuad(2, 2), Blended(Color(0, 1, 0, 0.5f)), Vector3(0, 0, -1));
    Add("Far", Primitives::CreateQuad(2, 2), Blended(Color(1, 0, 0, 0.5f)), Vector3(0, 0, 1));
    const Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    // Black, then red at one half (r 0.5), then green at one half: r 0.25, g 0.5.
    const Pixel p = At(image, kWidth * 0.5f, kHeight * 0.5f);
    EXPECT_NEAR(p.r, 64, 2);
    EXPECT_NEAR(p.g, 128, 2);
}

TEST_F(SceneRender, OnlyActiveEnabledRenderersOnMaskedLayersAreDrawn) {
    FlatLight();
    Camera* camera = AddFrontCamera();
    const auto quad = Primitives::CreateQuad(0.5f, 0.5f);
    SceneObject* onLayer3 = Add("Layer3", quad, Colored(Color::Red()), Vector3(-0.5f, 0.5f, 0));
    onLayer3->layer = 3;
    SceneObject* inactiveParent = CreateObject("Hidden");
    Add("Child", quad, Colored(Color::Red()), Vector3(0.5f, 0.5f, 0), inactiveParent);
    inactiveParent->SetActive(false);
    SceneObject* disabled = Add("Disabled", quad, Colored(Color::Red()), Vector3(-0.5f, -0.5f, 0));
    disabled->GetComponent<MeshRendererComponent>()->SetEnabled(false);
    Add("Shown", quad, Colored(Color::Red()), Vector3(0.5f, -0.5f, 0));

    camera->cullingMask = ~(1u << 3);
    Picture image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    EXPECT_EQ(At(image, kWidth * 0.25f, kHeight * 0.75f).r, 0);
    EXPECT_EQ(At(image, kWidth * 0.75f, kHeight * 0.75f).r, 0);
    EXPECT_EQ(At(image, kWidth * 0.25f, kHeight * 0.25f).r, 0);
    EXPECT_EQ(At(image, kWidth * 0.75f, kHeight * 0.25f).r, 255);
    camera->cullingMask = 1u << 3;
    image = renderer_->RenderCameraToTarget(*camera, kWidth, kHeight);
    EXPECT_EQ(At(image, kWidth * 0.25f, kHeight * 0.75f).r, 255);
    EXPECT_EQ(At(image, kWidth * 0.75f, kHeight * 0.25f).r, 0);
}

TEST_F(SceneRender, CamerasDrawByDepthIntoTheirViewportsAndTargets) {
    FlatLight();
    Add("Quad", Primitives::CreateQuad(2, 2), Colored(Color::Green()), Vector3::zero());
    // A camera seeing the green quad over the whole screen, and one that sees nothing and clears
    // the right half to red.
    Camera* whole = AddFrontCamera();
    Camera* rightHalf = AddCamera(Vector3(0, 0, -5), Vector3::zero());
    rightHalf->cullingMask = 0;
    rightHalf->backgroundColor = Color::Red();
    rightHalf->rect = Rect(0.5f, 0, 0.5f, 1);

    whole->depth = 2;
    rightHalf->depth = 1;
    renderer_->RenderFrame();
    Picture screen = renderer_->ReadScreen();
    EXPECT_EQ(At(screen, kWidth * 0.75f, kHeight * 0.5f).g, 255);  // the whole view came last

    whole->depth = 0;
    renderer_->RenderFrame();
    screen = renderer_->ReadScreen();
    EXPECT_EQ(At(screen, kWidth * 0.25f, kHeight * 0.5f).g, 255);
    const Pixel right = At(screen, kWidth * 0.75f, kHeight * 0.5f);
    EXPECT_EQ(right.r, 255);
    EXPECT_EQ(right.g, 0);
    EXPECT_EQ(renderer_->GetLastFrameStats().cameras, 2);

    // A camera with a target leaves the screen alone.
    auto target = std::make_shared<RenderTarget>(32, 16);
    rightHalf->targetTexture = target;
    rightHalf->rect = Rect(0, 0, 1, 1);
    renderer_->RenderFrame();
    screen = renderer_->ReadScreen();
    EXPECT_EQ(At(screen, kWidth * 0.75f, kHeight * 0.5f).g, 255);
    const Picture picture = renderer_->ReadTarget(*target);
    ASSERT_EQ(picture.width, 32);
    EXPECT_EQ(At(picture, 16, 8).r, 255);
    EXPECT_TRUE(renderer_->ReadTarget(RenderTarget(4, 4)).IsEmpty());
}

TEST_F(SceneRender, RuntimeFramesDrawThenRunTheOverlay) {
    FlatLight();
    AddFrontCamera();
    SceneObject* quad = Add("Quad", Primitives::CreateQuad(2, 2), Colored(Color::Blue()), Vector3::zero());
    int overlayCalls = 0;
    renderer_->SetOverlay([&](int width, int height) {
        ++overlayCalls;
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
        // The interface paints the bottom-left corner white.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 8, 8);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    renderer_->AttachTo(*runtime_);
    runtime_->Step(0.016f);
    EXPECT_EQ(overlayCalls, 1);
    Picture screen = renderer_->ReadScreen();
    EXPECT_EQ(At(screen, kWidth * 0.5f, kHeight * 0.5f).b, 255);
    EXPECT_EQ(At(screen, 2, 2).r, 255);

    // The next frame shows the scene as changed.
    quad->GetComponent<MeshRendererComponent>()->GetMaterial()->SetColor(Color::Green());
    runtime_->Step(0.016f);
    screen = renderer_->ReadScreen();
    EXPECT_EQ(At(screen, kWidth * 0.5f, kHeight * 0.5f).g, 255);
    EXPECT_EQ(overlayCalls, 2);
    renderer_->SetOverlay(nullptr);
    renderer_->Detach();
    runtime_->Step(0.016f);
    EXPECT_EQ(overlayCalls, 2);
}

}  // namespace
