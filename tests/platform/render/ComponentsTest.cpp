// The render components without drawing: material instances, own meshes, world bounds, cameras
// placed by their objects, the main camera and camera order.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"

namespace {

using namespace Engine;

TEST(MeshRendererComponent, OwnMaterialsAreCopiesMadeOnceAndIndependent) {
    Runtime runtime;
    SceneObject* object = CreateObject("Gate");
    auto* renderer = object->AddComponent<MeshRendererComponent>();
    auto frame = std::make_shared<Material>("Frame", "Standard");
    auto panel = std::make_shared<Material>("Panel", "Standard");
    panel->SetColor(Color::Green());
    renderer->SetSharedMaterials({frame, panel});
    EXPECT_FALSE(renderer->HasOwnMaterials());

    const auto own = renderer->GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name, "Frame (Instance)");
    EXPECT_EQ(own[1]->name, "Panel (Instance)");
    EXPECT_NE(own[0], frame);
    EXPECT_EQ(own[1]->GetColor(), Color::Green());
    // Made once: later calls give the same objects, and the renderer now draws them.
    EXPECT_EQ(renderer->GetMaterials(), own);
    EXPECT_EQ(renderer->GetMaterial(), own[0]);
    EXPECT_EQ(renderer->GetSharedMaterials(), own);

    own[1]->SetColor(Color::Red());
    EXPECT_EQ(panel->GetColor(), Color::Green());
    panel->SetColor(Color::Blue());
    EXPECT_EQ(own[1]->GetColor(), Color::Red());

    // A copy of the object shares the instances until it asks for its own.
    SceneObject* copy = Instantiate(object);
    auto* copiedRenderer = copy->GetComponent<MeshRendererComponent>();
    ASSERT_NE(copiedRenderer, nullptr);
    EXPECT_EQ(copiedRenderer->GetSharedMaterials(), own);
    EXPECT_EQ(copiedRenderer->GetMaterial()->name, "Frame (Instance) (Instance)");
    EXPECT_EQ(renderer->GetMaterial(), own[0]);

    // New shared materials start the cycle again.
    renderer->SetSharedMaterial(frame);
    EXPECT_EQ(renderer->GetSharedMaterial(), frame);
    EXPECT_EQ(renderer->GetMaterial()->name, "Frame (Instance)");
    EXPECT_NE(renderer->GetMaterial(), own[0]);
}

TEST(MeshHolder, OwnMeshIsACopyMadeOnce) {
    Runtime runtime;
    SceneObject* object = CreateObject("Post");
    auto* holder = object->AddComponent<MeshHolder>();
    EXPECT_EQ(holder->GetMesh(), nullptr);
    auto box = Primitives::CreateBox();
    holder->SetSharedMesh(box);
    const auto own = holder->GetMesh();
    EXPECT_NE(own, box);
    EXPECT_EQ(own->name, "Box Instance");
    EXPECT_EQ(holder->GetMesh(), own);
    EXPECT_EQ(holder->GetSharedMesh(), own);
    own->SetVertices({});
    EXPECT_EQ(box->GetVertexCount(), 24);
}

TEST(MeshRendererComponent, BoundsFollowTheObject) {
    Runtime runtime;
    SceneObject* object = CreateObject("Rail");
    object->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreateBox(Vector3(2, 1, 1)));
    auto* renderer = object->AddComponent<MeshRendererComponent>();
    object->SetPosition(Vector3(0, 3, 0));
    object->SetRotation(Quaternion::Euler(0, 90, 0));
    const Bounds b = renderer->GetBounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
}

TEST(Camera, ConvertsWithItsObjectAndItsSurface) {
    Runtime runtime;
    Camera::SetScreenSize(400, 300);
    SceneObject* object = CreateObject("Main Camera");
    auto* camera = object->AddComponent<Camera>();
    object->SetPosition(Vector3(5, 1, 0));
    object->SetRotation(Quaternion::Euler(0, -90, 0));  // looking along -X
    const Vector3 ahead(0, 1, 0);
    Vector3 screen = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 200.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 150.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 5.0f, 1e-4f);
    const Ray ray = camera->ScreenPointToRay(Vector2(200, 150));
    EXPECT_NEAR(ray.direction.x, -1.0f, 1e-5f);

    // Drawing into a target: the target's pixels.
    camera->targetTexture = std::make_shared<RenderTarget>(64, 32);
    screen = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 32.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 16.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    camera->SetSurfaceOverride(10, 10);
    EXPECT_EQ(camera->GetPixelWidth(), 10);
}

TEST(Camera, MainIsTheTaggedActiveCameraAndAllAreOrderedByDepth) {
    Runtime runtime;
    auto* overlay = CreateObject("Overlay")->AddComponent<Camera>();
    overlay->depth = 5;
    auto* main = CreateObject("Main")->AddComponent<Camera>();
    main->GetObject()->tag = "MainCamera";
    main->depth = -1;
    auto* other = CreateObject("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::GetMain(), main);
    EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{main, other, overlay}));
    main->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{other, overlay}));
    other->GetObject()->SetActive(false);
    EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{overlay}));
}

}  // namespace
