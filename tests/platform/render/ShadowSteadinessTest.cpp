// Successive pictures of a still scene while the camera turns round it: the sun's shadow map is
// fitted to the casters, not to the camera, so it is neither drawn again nor moved, and the
// shadow stays where it falls on the ground. A caster that moves, or a sun that turns, draws the
// map again at once (a kept map must never show where things were).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/math/Quaternion.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "support/gl/HeadlessGl.h"

namespace {

using namespace Engine;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class ShadowSteadiness : public testing::Test {
protected:
    static void TearDownTestSuite() { renderer_.reset(); }
    void SetUp() override {
        context_ = TestSupport::SharedGlContext();
        REQUIRE_GL_CONTEXT(context_);
        if (!renderer_) renderer_ = std::make_unique<Renderer>(*context_);
        ASSERT_TRUE(renderer_->IsReady());
        runtime_ = std::make_unique<Runtime>();
        RenderSettings::SetQuality(RenderQuality::Full);
        RenderSettings::toneMapping = false;
        RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color(0.05f, 0.05f, 0.05f, 1);

        Add(Primitives::CreatePlane(20, 20), Vector3::zero(), false);
        post_ = Add(Primitives::CreateBox(Vector3(0.2f, 2, 0.2f)), Vector3(0, 1, 0), true);
        SceneObject* sunObject = CreateObject("Sun");
        sunObject->SetRotation(Quaternion::LookRotation(sunDirection_));
        sun_ = sunObject->AddComponent<Light>();
        sun_->color = Color::White();
        sun_->shadowStrength = 1.0f;
        SceneObject* eye = CreateObject("Camera");
        camera_ = eye->AddComponent<Camera>();
        camera_->clearFlags = CameraClearFlags::SolidColor;
        camera_->backgroundColor = Color::Black();
    }
    void TearDown() override {
        runtime_.reset();
        RenderSettings::Reset();
    }

    SceneObject* Add(std::shared_ptr<Mesh> mesh, const Vector3& position, bool casts) {
        SceneObject* object = CreateObject("Part");
        object->SetPosition(position);
        object->AddComponent<MeshHolder>()->SetSharedMesh(std::move(mesh));
        auto material = std::make_shared<Material>("Paint", "Standard");
        material->SetFloat("_SpecularHighlights", 0);
        material->SetFloat("_GlossyReflections", 0);
        auto* renderer = object->AddComponent<MeshRendererComponent>();
        renderer->SetSharedMaterials({material});
        renderer->castShadows = casts;
        return object;
    }
    // The camera high above, `degrees` round the post, looking down at the shadow.
    void TurnCamera(float degrees) {
        const Vector3 target = ShadowPoint(0.0f);
        const Vector3 offset = Quaternion::Euler(0, degrees, 0) * Vector3(0, 10, -3);
        camera_->GetObject()->SetPosition(target + offset);
        camera_->GetObject()->LookAt(target);
    }
    // A point of the ground on the line of the post's shadow, 1.2 m from the post, moved `across`
    // metres sideways.
    Vector3 ShadowPoint(float across) const {
        Vector3 along(sunDirection_.x, 0, sunDirection_.z);
        along = along.Normalized();
        const Vector3 side(-along.z, 0, along.x);
        const Vector3 base = post_->GetPosition();
        return Vector3(base.x, 0, base.z) + along * 1.2f + side * across;
    }
    // The red of the picture at the ground point's pixel.
    int At(const Picture& image, const Vector3& point) {
        camera_->SetSurfaceOverride(kWidth, kHeight);
        const Vector3 screen = camera_->WorldToScreenPoint(point);
        camera_->SetSurfaceOverride(0, 0);
        const int x = std::clamp(static_cast<int>(screen.x), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, kHeight - 1);
        return image.Pixel(x, image.height - 1 - y)[0];
    }
    Engine::Picture Shot() { return renderer_->RenderCameraToTarget(*camera_, kWidth, kHeight); }

    GraphicsContext* context_ = nullptr;
    static inline std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Runtime> runtime_;
    Vector3 sunDirection_ = Vector3(1.0f, -1.1f, 0.45f).Normalized();
    SceneObject* post_ = nullptr;
    Light* sun_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(ShadowSteadiness, TurningTheCameraKeepsTheShadowMapAndWhereTheShadowFalls) {
    TurnCamera(0);
    const Engine::Picture first = Shot();
    const int drawn = renderer_->GetDepthMapsDrawn();
    const int shadowed = At(first, ShadowPoint(0)), lit = At(first, ShadowPoint(0.5f));
    ASSERT_LT(shadowed + 40, lit) << "the post's shadow should fall on the ground";
    for (float degrees = 20; degrees < 360; degrees += 40) {
        SCOPED_TRACE(degrees);
        TurnCamera(degrees);
        const Engine::Picture image = Shot();
        EXPECT_EQ(renderer_->GetDepthMapsDrawn(), drawn) << "a turning camera drew a depth map again";
        EXPECT_NEAR(At(image, ShadowPoint(0)), shadowed, 2);
        EXPECT_NEAR(At(image, ShadowPoint(0.5f)), lit, 2);
    }
}

TEST_F(ShadowSteadiness, AMovingCasterOrATurningSunDrawsTheMapAgain) {
    TurnCamera(0);
    Engine::Picture image = Shot();
    const int lit = At(image, ShadowPoint(0.5f));
    ASSERT_LT(At(image, ShadowPoint(0)) + 40, lit);

    // The post steps half a metre sideways: its shadow goes with it, none stays where it was.
    int drawn = renderer_->GetDepthMapsDrawn();
    const Vector3 oldShadow = ShadowPoint(0);
    post_->SetPosition(post_->GetPosition() + (ShadowPoint(0.5f) - ShadowPoint(0)));
    image = Shot();
    EXPECT_GT(renderer_->GetDepthMapsDrawn(), drawn);
    EXPECT_NEAR(At(image, oldShadow), lit, 2);
    EXPECT_LT(At(image, ShadowPoint(0)) + 40, lit);

    // The sun turns to the other side: the ground behind the post is lit.
    drawn = renderer_->GetDepthMapsDrawn();
    const Vector3 behind = ShadowPoint(0);
    sunDirection_ = Vector3(-sunDirection_.x, sunDirection_.y, -sunDirection_.z);
    sun_->GetObject()->SetRotation(Quaternion::LookRotation(sunDirection_));
    image = Shot();
    EXPECT_GT(renderer_->GetDepthMapsDrawn(), drawn);
    EXPECT_NEAR(At(image, behind), lit, 2);
}

}  // namespace
