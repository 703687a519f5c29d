/*
 * Every LateUpdate first decides whether there is a photo to show and passes that to SetShowing,
 * which touches the scene only on a change. It then sizes the photo space and the photo's
 * rectangle, reads the resulting screen corners and copies them into the quad. The order matters,
 * because the corners depend on both sizes. One world unit equals one pixel throughout, which lets
 * screen corners serve directly as vertices.
 */
#include "SitePhotoView.h"

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Bounds.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "project/BackgroundEditor.h"

namespace App {

using namespace Engine;

namespace {
// Far below the scene, so that no product's shadow reaches the photo's quad.
constexpr float kBelow = -20000.0f;
}  // namespace

float SitePhotoView::UnitPixels() { return 1.0f / std::sqrt(Configurator::BackgroundEditor::kMoveFactor); }

void SitePhotoView::SetShowing(bool showing) {
    // started_ lets the very first call through even when showing is false, so the cameras, paving
    // and catcher get a defined state from the start.
    if (showing == showing_ && started_) return;
    started_ = true;
    showing_ = showing;
    if (Camera* camera = photoCamera.Get()) camera->GetObject()->SetActive(showing);
    if (Camera* camera = mainCamera.Get()) camera->clearFlags = showing ? CameraClearFlags::Depth : CameraClearFlags::Skybox;
    if (SceneObject* paving = ground.Get()) paving->SetActive(!showing);
    if (SceneObject* catcher = shadowCatcher.Get()) catcher->SetActive(showing);
}

void SitePhotoView::LateUpdate() {
    SceneObject* photoObject = photo.Get();
    const Image* image = photoObject ? photoObject->GetComponent<Image>() : nullptr;
    const std::shared_ptr<Sprite> picture = image ? image->sprite : nullptr;
    // The order of the tests matters: a picture implies that photoObject is not null, so the last
    // call is reached only with a valid object.
    const bool show = picture && picture->texture && photoObject->activeInHierarchy();
    SetShowing(show);
    if (!show) return;

    // The photo space covers the screen, in units of UnitPixels() pixels.
    const float width = static_cast<float>(Camera::GetScreenWidth());
    const float height = static_cast<float>(Camera::GetScreenHeight());
    // A screen without area would make the proportions below divide by zero; the last layout is
    // kept instead.
    if (width <= 0.0f || height <= 0.0f) return;
    const float unit = UnitPixels();
    if (SceneObject* root = space.Get()) {
        auto* rect = root->GetComponent<RectTransform>();
        rect->anchoredPosition = Vector2(0.0f, 0.0f);
        // At 1920 x 1080 and about 6.14 pixels per unit this is roughly 312.6 x 175.8 units, which
        // the scale below brings back to full screen size.
        rect->sizeDelta = Vector2(width / unit, height / unit);
        root->SetLocalScale(Vector3(unit, unit, 1.0f));
    }
    // The photo's rectangle fits the screen keeping the photo's proportions; its scale (1.33 by
    // default) then lets a 4:3 photo cover a 16:9 screen.
    auto* rect = photoObject->GetComponent<RectTransform>();
    const float aspect = static_cast<float>(picture->texture->GetWidth()) / static_cast<float>(std::max(1, picture->texture->GetHeight()));
    const float spaceWidth = width / unit;
    const float spaceHeight = height / unit;
    // A photo wider than the space is bound by its width, others by their height: a 4:3 photo on a
    // 16:9 screen gets 175.8 units of height and 234.4 of width.
    rect->sizeDelta = aspect > spaceWidth / spaceHeight ? Vector2(spaceWidth, spaceWidth / aspect) : Vector2(spaceHeight * aspect, spaceHeight);

    Vector2 corners[4];
    rect->GetScreenCorners(corners);
    // bottom-left, top-left, top-right, bottom-right, as the texture's corners (0,0) (0,1) (1,1) (1,0).
    std::vector<Vector3> vertices;
    for (const Vector2& corner : corners) vertices.emplace_back(corner.x, corner.y + kBelow, 5.0f);
    // The mesh is rebuilt only when a corner has moved, so a resting photo costs a comparison per
    // frame.
    if (quad->GetVertices() != vertices) {
        quad->SetVertices(vertices);
        quad->SetUV({Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
        quad->SetTriangles({0, 1, 2, 0, 2, 3});
        quad->RecalculateNormals();
        quad->RecalculateBounds();
    }
    if (material->GetTexture(Material::kMainTexture) != picture->texture) material->SetTexture(Material::kMainTexture, picture->texture);

    if (Camera* camera = photoCamera.Get()) {
        camera->orthographic = true;
        // The orthographic size is half the visible height, 540 for 1080 pixels. With the camera
        // at the screen's centre, shifted down by the same kBelow as the quad, the view's lower
        // left corner falls on pixel (0, 0).
        camera->orthographicSize = height * 0.5f;
        camera->GetObject()->SetPosition(Vector3(width * 0.5f, height * 0.5f + kBelow, 0.0f));
    }
}

}  // namespace App
