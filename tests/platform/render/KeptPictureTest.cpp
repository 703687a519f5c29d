// Frames in which nothing the cameras see changed show the cameras' last picture again, with the
// overlay painted anew over it; any change the picture depends on draws it again at once.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/Gl.h"
#include "RenderTestScene.h"
#include "support/Pixels.h"
#include "support/gl/HeadlessGl.h"

namespace {

using namespace Engine;

bool Same(const TestSupport::Pixel& a, const TestSupport::Pixel& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class KeptPicture : public testing::Test {
protected:
    void SetUp() override {
        context_ = TestSupport::SharedGlContext();
        REQUIRE_GL_CONTEXT(context_);
        runtime_ = std::make_unique<Runtime>();
        renderer_ = std::make_unique<Renderer>(*context_);
        ASSERT_TRUE(renderer_->IsReady());
        RenderSettings::toneMapping = false;
        RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color(0.5f, 0.5f, 0.5f, 1);
        // A textured quad filling the middle of the view, lit by a sun from behind the camera.
        texture_ = std::make_shared<Texture2D>(2, 2);
        material_ = std::make_shared<Material>("Paint", "Standard");
        material_->SetColor(Color(0.8f, 0.2f, 0.2f, 1));
        material_->SetTexture(Material::kMainTexture, texture_);
        material_->SetFloat("_GlossyReflections", 0);
        material_->SetFloat("_SpecularHighlights", 0);
        quad_ = CreateObject("Quad");
        quad_->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreateQuad(1, 1));
        quad_->AddComponent<MeshRendererComponent>()->SetSharedMaterials({material_});
        SceneObject* sun = CreateObject("Sun");
        sun->SetRotation(Quaternion::LookRotation(Vector3(0, 0, 1)));
        light_ = sun->AddComponent<Light>();
        camera_ = RenderTest::AddBlackCamera(Vector3(0, 0, -3), Vector3::zero());
        renderer_->SetOverlay([this](int, int) {
            ++overlays_;
            // The interface paints the bottom-left corner white.
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 4, 4);
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        });
    }
    void TearDown() override {
        renderer_.reset();
        runtime_.reset();
    }

    Picture Frame() {
        renderer_->RenderFrame();
        return renderer_->ReadScreen();
    }
    TestSupport::Pixel Middle(const Picture& image) const {
        return TestSupport::PixelFromBottom(image, image.width / 2, image.height / 2);
    }

    GraphicsContext* context_ = nullptr;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Material> material_;
    SceneObject* quad_ = nullptr;
    Light* light_ = nullptr;
    Camera* camera_ = nullptr;
    int overlays_ = 0;
};

TEST_F(KeptPicture, AStillSceneKeepsItsPictureUnderAFreshOverlay) {
    const Picture first = Frame();
    EXPECT_FALSE(renderer_->GetLastFrameStats().pictureKept);
    const Picture second = Frame();
    EXPECT_TRUE(renderer_->GetLastFrameStats().pictureKept);
    EXPECT_EQ(overlays_, 2);
    EXPECT_TRUE(second.pixels == first.pixels);
    EXPECT_EQ(TestSupport::PixelFromBottom(second, 1, 1).g, 255) << "the overlay is painted over the kept picture";
    EXPECT_GT(Middle(second).r, 2 * Middle(second).g) << "the quad is still there";

    // Switched off, every frame draws.
    renderer_->SetKeepUnchangedPicture(false);
    EXPECT_TRUE(Frame().pixels == first.pixels);
    EXPECT_FALSE(renderer_->GetLastFrameStats().pictureKept);
}

TEST_F(KeptPicture, EveryChangeThePictureDependsOnDrawsItAgain) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        // False where the change is not visible at the middle of the view.
        bool visible;
    };
    const Case cases[] = {
        {"material colour", [&] { material_->SetColor(Color(0.2f, 0.8f, 0.2f, 1)); }, true},
        {"texture pixels",
         [&] {
             texture_->Fill(Color(0.2f, 0.2f, 0.2f, 1));
             texture_->Apply();
         },
         true},
        {"texture filtering", [&] { texture_->filterMode = FilterMode::Point; }, false},
        {"another material",
         [&] {
             auto other = std::make_shared<Material>("Other", "Standard");
             other->SetColor(Color(0.1f, 0.1f, 0.9f, 1));
             quad_->GetComponent<MeshRendererComponent>()->SetSharedMaterials({other});
         },
         true},
        {"render queue", [&] { material_->renderQueue = 2450; }, false},
        {"mesh",
         [&] {
             const auto& mesh = quad_->GetComponent<MeshHolder>()->GetSharedMesh();
             std::vector<Vector3> moved = mesh->GetVertices();
             for (Vector3& v : moved) v = v + Vector3(2, 0, 0);
             mesh->SetVertices(std::move(moved));
         },
         true},
        {"placement", [&] { quad_->SetPosition(Vector3(2, 0, 0)); }, true},
        {"renderer switched off", [&] { quad_->GetComponent<MeshRendererComponent>()->SetEnabled(false); }, true},
        {"camera", [&] { camera_->GetObject()->SetPosition(Vector3(0, 2.5f, -3)); }, true},
        {"camera background", [&] { camera_->backgroundColor = Color::Blue(); }, false},
        {"sun", [&] { light_->intensity = 0.1f; }, true},
        {"ambient light", [&] { RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color::Black(); }, true},
        {"exposure", [&] { RenderSettings::exposure = 0.3f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TearDown();
        SetUp();
        const Picture before = Frame();
        Frame();
        ASSERT_TRUE(renderer_->GetLastFrameStats().pictureKept);
        c.apply();
        const Picture after = Frame();
        EXPECT_FALSE(renderer_->GetLastFrameStats().pictureKept);
        if (c.visible) EXPECT_FALSE(Same(Middle(after), Middle(before)));
        RenderSettings::Reset();
    }
}

}  // namespace
