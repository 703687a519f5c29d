// A placed texture as the renderer draws it: a turned pattern turns once on screen.
#include <gtest/gtest.h>

#include "MaterialsTestScene.h"
#include "geometry/MeshTools.h"
#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/Pixels.h"
#include "support/gl/HeadlessGl.h"

namespace {

class PlacementOnScreen : public testing::Test {
protected:
    // A 1 x 1 panel filling the view's height, seen from the front; the texture is dark on its left
    // half and white on its right half, repeated.
    void SetUp() override {
        context_ = TestSupport::SharedGlContext();
        if (!context_) return;
        context_->MakeCurrent();
        Engine::SceneObject* cameraObject = Engine::CreateObject("Camera");
        cameraObject->SetPosition(Engine::Vector3(0.5f, 0.5f, -2.0f));
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 0.5f;
        Engine::SceneObject* element = Engine::CreateObject("Element");
        part_ = MaterialsTest::MakeRendered("Sheet", element, {"tole"});
        Quorvel::Tools::MeshTools::GetMesh(part_, true);  // reshaped: coordinates in metres
        material_ = part_->GetComponent<Engine::MeshRendererComponent>()->GetMaterial();
        material_->SetShaderName("Unlit");
        auto stripes = std::make_shared<Engine::Texture2D>(2, 1, "stripes");
        stripes->SetPixel(0, 0, Engine::Color(0, 0, 0, 1));
        stripes->SetPixel(1, 0, Engine::Color(1, 1, 1, 1));
        stripes->filterMode = Engine::FilterMode::Point;
        stripes->Apply();
        TextureManager::loadedTextures.push_back(stripes);
        manager_ = Engine::CreateObject("Textures")->AddComponent<TextureManager>();
        TextureManager::instance = manager_;
    }

    void Place(const std::string& orientation) {
        Quorvel::DynamicParameters::StringParameters row;
        for (const auto& [id, value] : std::vector<std::pair<std::string, std::string>>{
                 {"ref", "grain"}, {"texture", "stripes"}, {"tailleX", "1"}, {"tailleY", "1"}, {"channel", "_MainTex"},
                 {"alignment", "uv"}, {"orientation", orientation}})
            row.Register(id, value);
        manager_->SetTextureParameters({row});
        TextureManager::ApplyTextureParameters("grain", *material_, part_);
    }

    // Brightness at a point of the panel given in its own coordinates (0..1, v up).
    int At(const Engine::Picture& screen, float u, float v) const {
        const float height = static_cast<float>(screen.height);
        const int x = static_cast<int>(static_cast<float>(screen.width) / 2 + (u - 0.5f) * height);
        const int y = static_cast<int>((1.0f - v) * height);
        return TestSupport::PixelFromTop(screen, x, y).r;
    }

    Engine::Runtime runtime_;
    Engine::Log::Capture log_;
    Engine::GraphicsContext* context_ = nullptr;
    Engine::SceneObject* part_ = nullptr;
    std::shared_ptr<Engine::Material> material_;
    TextureManager* manager_ = nullptr;
};

TEST_F(PlacementOnScreen, ATurnedPatternTurnsOnce) {
    REQUIRE_GL_CONTEXT(context_);
    Engine::Renderer renderer(*context_);
    struct Case {
        const char* orientation;
        // Dark quarters of the panel: bottom-left, bottom-right, top-left, top-right.
        bool dark[4];
    } cases[] = {
        {"0", {true, false, true, false}},   // the stripes stand: dark left half
        {"90", {false, false, true, true}},  // a quarter turn lays them down: dark top half
        {"180", {false, true, false, true}}, // half a turn: dark right half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        Place(c.orientation);
        renderer.RenderFrame();
        const Engine::Picture screen = renderer.ReadScreen();
        renderer.Finish();
        ASSERT_FALSE(screen.IsEmpty());
        const float points[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(At(screen, points[i][0], points[i][1]) < 128, c.dark[i]) << i;
    }
}

}  // namespace
