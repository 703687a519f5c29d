/*
 * Build creates the photo's interface objects, its camera, quad and shadow catcher, then hands
 * them to SitePhotoView, which fills and switches them frame by frame. Pictures come in through
 * Show or LoadFile, and both pass them to the BackgroundEditor. LoadFile and SaveWithProject are
 * static and find their partners through the instance pointers, so they work without a SitePhoto
 * at hand but have to allow for a scene that lacks one.
 */
#include "SitePhoto.h"

#include <filesystem>

#include "OrbitCamera.h"
#include "SitePhotoView.h"
#include "SunControl.h"
#include "io/DeviceImageHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "project/BackgroundEditor.h"
#include "project/ImportedPhotoManager.h"
#include "project/ProjectManager.h"

namespace App {

using namespace Engine;

SitePhoto SitePhoto::Build(const SitePhotoWiring& wiring) {
    SitePhoto site;
    // The photo space over the screen, its reference rectangle first (the editor measures drags
    // against it), then the photo.
    site.space = CreateObject("Site photo space");
    site.space->AddComponent<RectTransform>();
    SceneObject* reference = CreateObject("Reference", site.space);
    reference->AddComponent<RectTransform>()->StretchToParent();
    site.photo = CreateObject("Background photo", site.space);
    site.photo->AddComponent<RectTransform>();
    site.photo->AddComponent<Image>();
    site.photo->SetLocalScale(Vector3(Configurator::BackgroundEditor::kDefaultScale, Configurator::BackgroundEditor::kDefaultScale,
                                      Configurator::BackgroundEditor::kDefaultScale));
    site.editor = site.photo->AddComponent<Configurator::BackgroundEditor>();
    // Off until SetEditing(true), so gestures turn the view at first.
    site.editor->SetEnabled(false);
    site.tools = site.space->AddComponent<Configurator::ImportedPhotoManager>();

    // The camera that draws the photo first, far below the scene.
    SceneObject* cameraObject = CreateObject("Site photo camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.12f, 0.12f, 0.13f, 1.0f);
    // This camera draws nothing but the photo layer, and the main camera loses that same bit below
    // while its other layers stay; otherwise the quad could be drawn twice.
    camera->cullingMask = 1u << kPhotoLayer;
    // Lower depths draw first, so the photo is on the screen before a main camera of higher depth
    // adds the products.
    camera->depth = -10.0f;
    camera->nearClipPlane = 0.1f;
    // The view puts the quad 5 units in front of this camera, which must stay between the two clip
    // planes.
    camera->farClipPlane = 10.0f;
    // Starts inactive, like the shadow catcher; the view activates both once there is a picture to
    // show.
    cameraObject->SetActive(false);
    if (wiring.mainCamera) wiring.mainCamera->cullingMask &= ~(1u << kPhotoLayer);

    SceneObject* quadObject = CreateObject("Site photo quad");
    quadObject->layer = kPhotoLayer;
    // Still empty here. The view shares this mesh and writes the photo's corners into it.
    auto quad = std::make_shared<Mesh>();
    quadObject->AddComponent<MeshHolder>()->SetSharedMesh(quad);
    auto material = std::make_shared<Material>("Site photo", "Unlit");
    material->SetFloat("_Cull", 0.0f);
    material->renderQueue = static_cast<int>(RenderQueue::Background);
    auto* renderer = quadObject->AddComponent<MeshRendererComponent>();
    renderer->SetSharedMaterial(material);
    renderer->castShadows = false;
    renderer->receiveShadows = false;

    // The shadow catcher: the ground under the products while a photo is shown, invisible but for the
    // sun's shadow, which darkens the photo behind it.
    SceneObject* catcher = CreateObject("Shadow catcher");
    catcher->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreatePlane(80.0f, 80.0f));
    auto catcherMaterial = std::make_shared<Material>("Shadow catcher", Material::kShadowCatcherShader);
    // Black with the darkness as its alpha: at 0.55 a full shadow leaves about 45 percent of the
    // photo's brightness.
    catcherMaterial->SetColor(Color(0.0f, 0.0f, 0.0f, kShadowDarkness));
    catcherMaterial->EnableKeyword("_ALPHABLEND_ON");
    catcherMaterial->renderQueue = static_cast<int>(RenderQueue::Transparent);
    auto* catcherRenderer = catcher->AddComponent<MeshRendererComponent>();
    catcherRenderer->SetSharedMaterial(catcherMaterial);
    // The catcher only receives shadows; casting its own would add a shadow that belongs to no
    // product.
    catcherRenderer->castShadows = false;
    catcher->SetActive(false);

    site.view = site.space->AddComponent<SitePhotoView>();
    site.view->shadowCatcher = Ref<SceneObject>(catcher);
    site.shadowCatcher = catcher;
    site.view->photo = Ref<SceneObject>(site.photo);
    site.view->space = Ref<SceneObject>(site.space);
    site.view->photoCamera = Ref<Camera>(camera);
    // The main camera, ground and orbit come from the wiring and may be null; their users test for
    // that.
    site.view->mainCamera = Ref<Camera>(wiring.mainCamera);
    site.view->ground = Ref<SceneObject>(wiring.ground);
    site.view->quad = quad;
    site.view->material = material;
    site.view->orbit = wiring.orbit;
    return site;
}

void SitePhoto::Show(std::shared_ptr<Sprite> picture) const {
    if (editor) editor->SetPhoto(std::move(picture));
}

std::string SitePhoto::LoadFile(const std::string& path) {
    auto* images = DeviceImageHandler::instance;
    if (!images) return "no photo import in this scene";
    std::shared_ptr<Sprite> loaded;
    // The picture arrives through this callback, which must run before LoadImageFile returns,
    // since loaded is read right afterwards.
    images->imageLoadActionSprite = [&loaded](const std::shared_ptr<Sprite>& sprite) { loaded = sprite; };
    const std::string error = images->LoadImageFile(path);
    // The callback refers to a local variable, so it has to be gone before any return below; a
    // later import would otherwise write to a dead object. Whatever handler was set before the
    // call is not put back.
    images->imageLoadActionSprite = nullptr;
    if (!error.empty()) return error;
    if (!loaded) return "the photo " + path + " gave no picture";
    auto* editor = Configurator::BackgroundEditor::instance;
    if (!editor) return "no site photo in this scene";
    // Reached only with a picture in hand, so every failure above leaves the current photo and its
    // placement alone.
    editor->SetPhoto(loaded);
    editor->Reset();
    return {};
}

void SitePhoto::SaveWithProject() {
    // Photo and sun are saved independently: a project without a photo still gets its sun,
    // provided a ProjectManager exists to name the folder.
    if (auto* editor = Configurator::BackgroundEditor::instance; editor && editor->GetPhoto()) editor->Save();
    if (SunControl* sun = SunControl::instance) {
        if (auto* projects = Configurator::ProjectManager::instance)
            sun->SaveTo(Configurator::ProjectManager::ProjectFolder(projects->activeProject));
    }
}

void SitePhoto::SetEditing(bool editing) const {
    if (editor) editor->SetEnabled(editing);
    // Editor and orbit are switched in opposite directions, so one drag does not move the photo
    // and turn the view together.
    if (view && view->orbit) view->orbit->SetEnabled(!editing);
}

}  // namespace App
