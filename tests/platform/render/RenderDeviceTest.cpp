// The GL back end on its own: prepared views of raw meshes drawn into offscreen framebuffers,
// on the desktop profile and on OpenGL ES 3 with the same shader sources.
#include "platform/render/gl/RenderDevice.h"

#include <gtest/gtest.h>

#include "support/gl/HeadlessGl.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Primitives.h"
#include "support/Pixels.h"

namespace {

using namespace Engine;

constexpr int kWidth = 128;
constexpr int kHeight = 96;

using TestSupport::Pixel;

Pixel At(const std::vector<std::uint8_t>& topDown, int x, int yFromTop) { return TestSupport::PixelFromTop(topDown, kWidth, x, yFromTop); }

// Eye at (0, 0, -5) looking along +Z, 60 degree vertical field of view, unlit by the sun.
ViewSetup FrontView() {
    ViewSetup view;
    const Matrix4x4 eye = Matrix4x4::TRS(Vector3(0, 0, -5), Quaternion::Identity(), Vector3::one());
    view.worldToView = MakeWorldToView(eye);
    view.projection = Matrix4x4::Perspective(60.0f, static_cast<float>(kWidth) / kHeight, 0.1f, 100.0f);
    view.cameraPosition = Vector3(0, 0, -5);
    view.viewportWidth = kWidth;
    view.viewportHeight = kHeight;
    view.clearFlags = CameraClearFlags::SolidColor;
    view.backgroundColor = Color(0, 0, 1, 1);
    view.ambientColor = Color::White();
    view.ambientGroundColor = Color::White();
    return view;
}

DrawItem ItemFor(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const Vector3& position) {
    DrawItem item;
    item.objectToWorld = Matrix4x4::Translate(position);
    item.worldBounds = mesh->GetBounds().Transformed(item.objectToWorld);
    item.mesh = std::move(mesh);
    item.material = std::move(material);
    return item;
}

std::vector<std::uint8_t> Draw(RenderDevice& device, const ViewSetup& view, std::vector<DrawItem> items) {
    SortDrawItems(items, view.cameraPosition);
    Framebuffer* target = device.GetColorTarget(1, kWidth, kHeight);
    EXPECT_NE(target, nullptr);
    if (!target) return {};
    device.DrawView(target->GetId(), kWidth, kHeight, view, items);
    target->Bind();
    return ReadPixelsTopDown(0, 0, kWidth, kHeight);
}

void DrawsARedBoxOnBlue(GraphicsContext* context) {
    RenderDevice device(context->GetApi());
    ASSERT_TRUE(device.IsReady());
    auto material = std::make_shared<Material>();
    material->SetColor(Color::Red());
    material->SetFloat("_GlossyReflections", 0);
    const auto pixels = Draw(device, FrontView(), {ItemFor(Primitives::CreateBox(), material, Vector3::zero())});
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    const Pixel centre = At(pixels, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    const Pixel corner = At(pixels, 2, 2);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(device.GetLastDrawCallCount(), 1);
}

TEST(RenderDevice, DrawsAMeshOnTheDesktopProfile) {
    GraphicsContext* context = TestSupport::SharedGlContext();
    REQUIRE_GL_CONTEXT(context);
    EXPECT_EQ(context->GetApi(), GraphicsApi::DesktopCore);
    DrawsARedBoxOnBlue(context);
}

TEST(RenderDevice, DrawsTheSameWithOpenGlEs) {
    GraphicsContext* context = TestSupport::SharedGlEsContext();
    REQUIRE_GL_CONTEXT(context);
    EXPECT_EQ(context->GetApi(), GraphicsApi::Es3);
    EXPECT_NE(context->GetVersionText().find("OpenGL ES"), std::string::npos) << context->GetVersionText();
    DrawsARedBoxOnBlue(context);
}

TEST(RenderDevice, ReadPixelsPutsTheTopRowFirst) {
    GraphicsContext* context = TestSupport::SharedGlContext();
    REQUIRE_GL_CONTEXT(context);
    RenderDevice device(context->GetApi());
    auto material = std::make_shared<Material>();
    material->SetColor(Color::Green());
    // A wide box above the view's centre line only.
    auto box = Primitives::CreateBox(Vector3(20, 1, 1));
    const auto pixels = Draw(device, FrontView(), {ItemFor(box, material, Vector3(0, 1.2f, 0))});
    EXPECT_GT(At(pixels, kWidth / 2, kHeight / 4).g, 200);      // upper part of the picture
    EXPECT_EQ(At(pixels, kWidth / 2, kHeight * 3 / 4).b, 255);  // lower part: background
}

TEST(RenderDevice, MeshesAreUploadedAgainOnlyWhenChanged) {
    GraphicsContext* context = TestSupport::SharedGlContext();
    REQUIRE_GL_CONTEXT(context);
    RenderDevice device(context->GetApi());
    auto material = std::make_shared<Material>();
    auto mesh = Primitives::CreateBox();
    GpuCache& cache = device.GetCache();
    const auto before = cache.GetUploadCount();
    Draw(device, FrontView(), {ItemFor(mesh, material, Vector3::zero())});
    Draw(device, FrontView(), {ItemFor(mesh, material, Vector3::zero())});
    EXPECT_EQ(cache.GetUploadCount(), before + 1);

    // Moving the vertices out of view must show on the next draw.
    auto vertices = mesh->GetVertices();
    for (auto& v : vertices) v += Vector3(50, 0, 0);
    mesh->SetVertices(vertices);
    const auto pixels = Draw(device, FrontView(), {ItemFor(mesh, material, Vector3::zero())});
    EXPECT_EQ(cache.GetUploadCount(), before + 2);
    EXPECT_EQ(At(pixels, kWidth / 2, kHeight / 2).b, 255);

    EXPECT_EQ(cache.GetMeshCount(), 1u);
    mesh.reset();
    device.Sweep();
    EXPECT_EQ(cache.GetMeshCount(), 0u);
}

TEST(RenderDevice, MeshesWithBadIndicesAreSkipped) {
    GraphicsContext* context = TestSupport::SharedGlContext();
    REQUIRE_GL_CONTEXT(context);
    RenderDevice device(context->GetApi());
    auto mesh = Primitives::CreateQuad(4, 4);
    mesh->SetTriangles({0, 1, 9});
    Log::Capture log;
    const auto pixels = Draw(device, FrontView(), {ItemFor(mesh, std::make_shared<Material>(), Vector3::zero())});
    EXPECT_EQ(device.GetLastDrawCallCount(), 0);
    EXPECT_EQ(At(pixels, kWidth / 2, kHeight / 2).b, 255);
    EXPECT_EQ(log.CountContaining(Log::Level::Warning, "Mesh 'Quad'"), 1);
}

TEST(RenderDevice, ItemsSharingMeshAndMaterialDrawAsOneInstancedCall) {
    GraphicsContext* context = TestSupport::SharedGlContext();
    REQUIRE_GL_CONTEXT(context);
    RenderDevice device(context->GetApi());
    auto red = std::make_shared<Material>();
    red->SetColor(Color::Red());
    auto green = std::make_shared<Material>();
    green->SetColor(Color::Green());
    auto quad = Primitives::CreateQuad(0.5f, 0.5f);
    // Red at the left, the middle and the right, green between them, a mirrored red at the top.
    std::vector<DrawItem> items = {ItemFor(quad, red, Vector3(-1.5f, 0, 0)), ItemFor(quad, green, Vector3(-0.75f, 0, 0)),
                                   ItemFor(quad, red, Vector3(0, 0, 0)), ItemFor(quad, green, Vector3(0.75f, 0, 0)),
                                   ItemFor(quad, red, Vector3(1.5f, 0, 0)), ItemFor(quad, red, Vector3(0, 1.2f, 0))};
    items.back().objectToWorld = Matrix4x4::TRS(Vector3(0, 1.2f, 0), Quaternion::Identity(), Vector3(-1, 1, 1));
    const auto pixels = Draw(device, FrontView(), items);
    EXPECT_EQ(device.GetLastDrawCallCount(), 3);  // red, green, mirrored red
    // The eye at z = -5 with 60 degrees sees +-2.89 vertically and +-3.85 horizontally at z = 0.
    auto column = [](float x) { return static_cast<int>((x / 3.849f + 1) * 0.5f * kWidth); };
    auto row = [](float y) { return static_cast<int>((1 - (y / 2.887f + 1) * 0.5f) * kHeight); };
    for (float x : {-1.5f, 0.0f, 1.5f}) EXPECT_GT(At(pixels, column(x), row(0)).r, 200) << x;
    for (float x : {-0.75f, 0.75f}) EXPECT_GT(At(pixels, column(x), row(0)).g, 200) << x;
    EXPECT_GT(At(pixels, column(0), row(1.2f)).r, 200);
    EXPECT_EQ(At(pixels, column(-1.1f), row(0)).b, 255);
}

TEST(RenderDevice, BackFacesAreCulledUnlessTheMaterialSaysOtherwise) {
    GraphicsContext* context = TestSupport::SharedGlContext();
    REQUIRE_GL_CONTEXT(context);
    RenderDevice device(context->GetApi());
    auto material = std::make_shared<Material>();
    auto facingCamera = Primitives::CreateQuad(4, 4);
    EXPECT_GT(At(Draw(device, FrontView(), {ItemFor(facingCamera, material, Vector3::zero())}), kWidth / 2, kHeight / 2).r, 200);

    // The same quad turned away: culled.
    DrawItem turned = ItemFor(facingCamera, material, Vector3::zero());
    turned.objectToWorld = Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(At(Draw(device, FrontView(), {turned}), kWidth / 2, kHeight / 2).b, 255);

    // A mirroring transform keeps the front face in front.
    DrawItem mirrored = ItemFor(facingCamera, material, Vector3::zero());
    mirrored.objectToWorld = Matrix4x4::Scale(Vector3(-1, 1, 1));
    EXPECT_GT(At(Draw(device, FrontView(), {mirrored}), kWidth / 2, kHeight / 2).r, 200);

    auto twoSided = std::make_shared<Material>();
    twoSided->SetFloat("_Cull", 0);
    turned.material = twoSided;
    EXPECT_GT(At(Draw(device, FrontView(), {turned}), kWidth / 2, kHeight / 2).r, 200);
}

}  // namespace
