#include "StartScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ArView.h"
#include "Look.h"
#include "OrbitCamera.h"
#include "PlaceholderGate.h"
#include "ProductLoader.h"
#include "ProjectScene.h"
#include "SitePhoto.h"
#include "project/ElementManager.h"
#include "SystemScene.h"
#include "io/DeviceImageHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/math/Bounds.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "product/ContentManager.h"
#include "product/ShutterWall.h"
#include "product/TemplateLoader.h"

namespace App {

using namespace Engine;

namespace {

void SetLighting() {
    RenderSettings::skyTopColor = Look::kSkyTop;
    RenderSettings::skyHorizonColor = Look::kSkyHorizon;
    RenderSettings::skyGroundColor = Look::kSkyGround;
    RenderSettings::ambientSkyColor = Look::kAmbientSky;
    RenderSettings::ambientGroundColor = Look::kAmbientGround;
    RenderSettings::exposure = Look::kExposure;
    RenderSettings::shadowDistance = 30.0f;
    RenderSettings::shadowResolution = 2048;
    RenderSettings::shadowSoftness = 0.025f;
}

SceneObject* BuildGround() {
    SceneObject* ground = CreateObject("Ground");
    auto material = std::make_shared<Material>("Paving", Material::kStandardShader);
    material->SetColor(Look::kGround);
    material->SetFloat("_Glossiness", 0.05f);
    ground->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreatePlane(600.0f, 600.0f));
    auto* renderer = ground->AddComponent<MeshRendererComponent>();
    renderer->SetSharedMaterial(material);
    renderer->castShadows = false;
    return ground;
}

}  // namespace

// Frames the orbit camera on the product: the box its template declares (its root's box
// collider: the product as it stands closed, without the run of a sliding gate's track), or else
// everything it draws.
static void FrameOn(OrbitCamera& orbit, const Camera& camera, const SceneObject& product) {
    if (const BoxCollider* box = product.GetComponent<BoxCollider>(); box && box->IsEnabled()) {
        const Matrix4x4& toWorld = product.GetLocalToWorldMatrix();
        const Bounds local(box->center, box->size);
        orbit.Frame(local.Transformed(toWorld), camera.fieldOfView, camera.GetAspect(), Look::kFramingMargin);
        return;
    }
    bool any = false;
    Bounds all;
    for (const MeshRendererComponent* renderer : product.GetComponentsInChildren<MeshRendererComponent>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const Bounds bounds = renderer->GetBounds();
        if (any) {
            all.Encapsulate(bounds);
        } else {
            all = bounds;
            any = true;
        }
    }
    if (!any) return;
    orbit.Frame(all, camera.fieldOfView, camera.GetAspect(), Look::kFramingMargin);
}

StartScene StartScene::Build(const StartSceneWiring& wiring) {
    StartScene scene;
    SetLighting();

    SceneObject* cameraObject = CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    scene.camera = cameraObject->AddComponent<Camera>();
    scene.camera->clearFlags = CameraClearFlags::Skybox;
    scene.camera->fieldOfView = 40.0f;
    scene.camera->nearClipPlane = 0.1f;
    scene.camera->farClipPlane = 1000.0f;
    scene.orbit = cameraObject->AddComponent<OrbitCamera>();
    scene.orbit->target = Vector3(0.0f, 0.95f, 0.0f);
    scene.orbit->distance = 7.2f;
    scene.orbit->yaw = -24.0f;
    scene.orbit->pitch = 11.0f;
    // Preset views (tilt, turn): three-quarters as at start, the front, the side.
    scene.orbit->camPositions = {{11.0f, -24.0f}, {6.0f, 0.0f}, {8.0f, -75.0f}};
    scene.orbit->Apply();

    // Late morning sun from the front left, so the gate's shadow falls behind it, in view.
    SceneObject* sunObject = CreateObject("Sun");
    sunObject->SetRotation(Quaternion::LookRotation(Vector3(0.55f, -0.75f, 0.6f)));
    scene.sun = sunObject->AddComponent<Light>();
    scene.sun->color = Look::kSunColor;
    scene.sun->intensity = Look::kSunIntensity;
    scene.sun->shadows = true;
    scene.sun->shadowStrength = 1.0f;

    scene.ground = BuildGround();
    Configuration::TemplateLoader::RegisterResourceExtensions();
    scene.products = CreateObject("Products")->AddComponent<ProductLoader>();
    ProductLoader* products = scene.products;
    ScreensWiring screens;
    screens.requestCapture = wiring.requestCapture;
    // With a project open the product joins it, beside the others; otherwise it replaces the one
    // shown.
    screens.showProduct = [products](const std::string& keyword) {
        auto* elements = Configurator::ElementManager::instance;
        if (ProjectScene::instance && elements && elements->IsOpen()) ProjectScene::instance->AddElement(keyword);
        else products->Load(keyword);
    };
    screens.showCopy = [](const std::string& copyID, const std::string& originalID) {
        if (ProjectScene::instance) ProjectScene::instance->ShowCopy(copyID, originalID);
    };
    screens.elementVisible = [](const std::string& configID) {
        return ProjectScene::instance ? ProjectScene::instance->IsVisible(configID) : std::nullopt;
    };
    screens.setElementVisible = [](const std::string& configID, bool visible) {
        if (ProjectScene::instance) ProjectScene::instance->SetVisible(configID, visible);
    };
    // Whoever put it there: a catalogue tap, an element picked for editing, a script's command.
    screens.shownProduct = [] {
        const auto& product = Configuration::ContentManager::activeProduct;
        return Configuration::ContentManager::displayedContent && product ? product->code.id : std::string();
    };
    screens.busy = [products] {
        return !SystemScene::Idle() || products->IsLoading() || ProjectScene::IsBusy() || ArViewOpensCamera() ||
               DeviceImageHandler::TakingCameraPhoto();
    };
    screens.saveProject = [] {
        // The site photo and the sun go with the element file.
        SitePhoto::SaveWithProject();
        return ProjectScene::instance ? ProjectScene::instance->SaveProject() : std::size_t{0};
    };
    OrbitCamera* views = scene.orbit;
    screens.setView = [views](int id) { views->SetCamPosition(id); };
    screens.quit = [] {
        if (Runtime* runtime = Runtime::Current()) runtime->RequestQuit();
    };
    scene.ui = StartInterface::Build(screens);

    // Wiring.
    OrbitCamera* orbit = scene.orbit;
    Camera* camera = scene.camera;
    // The camera is framed on every product shown.
    scene.products->onProductShown = [orbit, camera, shown = wiring.productShown](SceneObject& content) {
        FrameOn(*orbit, *camera, content);
        Configuration::ShutterWall::ShowBehind(content);
        if (shown) shown(content);
    };
    scene.products->onCatalogueMissing = [orbit, camera, ui = scene.ui] {
        FrameOn(*orbit, *camera, *PlaceholderGate::Build(GateMeasures(), Look::kRal7016));
        ui.ShowNotice(kCatalogueNotOpenNotice);
    };
    scene.products->Load(wiring.startProduct.empty() ? std::string(kStartProduct) : wiring.startProduct);
    return scene;
}

}  // namespace App
