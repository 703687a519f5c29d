#include "thumbnails/TemplateThumbnails.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unistd.h>
#include <vector>

#include "catalogue/CatalogueReader.h"
#include "catalogue/Database.h"
#include "materials/TextureManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/database/SqliteConnection.h"
#include "platform/render/PictureTexture.h"
#include "platform/resources/ImageCodec.h"
#include "product/DefaultFinish.h"

#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Framing.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/OcclusionBake.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/resources/StorageRoots.h"
#include "geometry/ShapeTools.h"
#include "io/Download.h"
#include "io/FileManager.h"
#include "io/Paths.h"
#include "platform/resources/FetchDelivery.h"
#include "product/ChangeConfiguration.h"
#include "product/ComponentKinds.h"
#include "product/Product.h"
#include "product/ShutterWall.h"
#include "product/TemplateLoader.h"
#include "thumbnails/TemplateScene.h"

namespace Quorvel::Thumbnails {

using namespace Engine;

namespace {

constexpr float kFieldOfView = 30.0f;
constexpr float kYaw = -24.0f;
constexpr float kPitch = 9.0f;
constexpr float kMargin = 0.08f;
constexpr float kExposure = 0.8f;

void SetLight() {
    RenderSettings::SetQuality(RenderQuality::Full);
    RenderSettings::toneMapping = true;
    RenderSettings::exposure = kExposure;
    RenderSettings::ambientSkyColor = Color(0.36f, 0.42f, 0.52f, 1.0f);
    RenderSettings::ambientGroundColor = Color(0.22f, 0.21f, 0.19f, 1.0f);
    RenderSettings::skyTopColor = Color(0.42f, 0.62f, 0.86f, 1.0f);
    RenderSettings::skyHorizonColor = Color(0.84f, 0.90f, 0.96f, 1.0f);
    RenderSettings::skyGroundColor = Color(0.62f, 0.62f, 0.60f, 1.0f);
    RenderSettings::shadowSoftness = 0.025f;
}

// Exposed for the product's lightest parts, as one photographs a white wall: the product alone is
// metered in a small picture, and the exposure lowered in steps until its brightest tenth keeps
// out of the tone curve's shoulder, where a light finish (a render, white paint) would lose its
// texture and its shading. Dark and mid-tone products keep the usual exposure.
void MeterExposure(Renderer& renderer, Camera& camera, float aspect) {
    constexpr int kMeterWidth = 96;
    constexpr int kBrightest = 212;
    const CameraClearFlags clear = camera.clearFlags;
    camera.clearFlags = CameraClearFlags::SolidColor;
    const int height = std::max(1, static_cast<int>(std::lround(kMeterWidth / aspect)));
    for (const float exposure : {kExposure, 0.7f, 0.6f, 0.5f}) {
        RenderSettings::exposure = exposure;
        const Picture meter = renderer.RenderCameraToTarget(camera, kMeterWidth, height);
        std::vector<int> lights;
        for (std::size_t i = 0; i + 3 < meter.pixels.size(); i += 4)
            if (meter.pixels[i + 3] > 200) lights.push_back((meter.pixels[i] * 3 + meter.pixels[i + 1] * 6 + meter.pixels[i + 2]) / 10);
        if (lights.empty()) break;
        std::nth_element(lights.begin(), lights.begin() + lights.size() * 9 / 10, lights.end());
        if (lights[lights.size() * 9 / 10] <= kBrightest) break;
    }
    camera.clearFlags = clear;
}

// The box the template declares on its root (the product as it stands closed), or else (and
// always when `drawn`) the box round everything it draws.
bool ProductBounds(const SceneObject& product, bool drawn, Bounds& out) {
    if (const BoxCollider* box = product.GetComponent<BoxCollider>(); !drawn && box && box->IsEnabled()) {
        out = Bounds(box->center, box->size).Transformed(product.GetLocalToWorldMatrix());
        return true;
    }
    bool any = false;
    for (const MeshRendererComponent* renderer : product.GetComponentsInChildren<MeshRendererComponent>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        if (any) out.Encapsulate(renderer->GetBounds());
        else out = renderer->GetBounds();
        any = true;
    }
    return any;
}

}  // namespace

void TemplateThumbnails::SetContent(ContentLookup lookup) {
    content_ = std::move(lookup);
    rows_.reset();
    catalogue_.reset();
    pictures_.clear();
    made_.clear();
    forms_.clear();
}

const std::vector<Quorvel::DynamicParameters::StringParameters>& TemplateThumbnails::TextureRows() {
    if (rows_) return *rows_;
    rows_.emplace();
    const std::vector<std::uint8_t>* catalogue = content_ ? content_("catalogue.db") : nullptr;
    if (!catalogue) return *rows_;
    // The catalogue is only in memory yet: opened on a private copy, removed at once (the open
    // connection keeps reading it).
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / (".thumbnail-catalogue-" + std::to_string(::getpid()) + ".db");
    std::string error;
    if (!WriteFileAtomic(copy.string(), *catalogue, &error)) {
        Log::Error("Thumbnails without finishes: the catalogue cannot be copied: " + error);
        return *rows_;
    }
    try {
        auto connection = std::make_shared<SqliteConnection>();
        connection->Open(copy.string());
        Quorvel::Database::CatalogueReader::Run(connection.get(), "SELECT * FROM T_TEXTURES", *rows_);
        catalogue_ = std::move(connection);
    } catch (const std::exception& failure) {
        Log::Error(std::string("Thumbnails without finishes: the texture rows cannot be read: ") + failure.what());
        rows_->clear();
    }
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
    return *rows_;
}

void TemplateThumbnails::StartCatalogue(Runtime& runtime) {
    const auto& rows = TextureRows();
    if (rows.empty()) return;
    // Random placements (the stone's, the render's offset) the same in every picture.
    TextureManager::SeedPlacements(1);
    Quorvel::Database::Database::db = {catalogue_};
    // The pictures the rows name, from the content: the texture manager finds them in its cache
    // by the row's path and never reads one an earlier generation left on disk.
    for (const auto& row : rows) {
        const std::string path = row.GetByID("texture");
        if (path.empty() || path.starts_with("(")) continue;
        auto picture = pictures_.find(path);
        if (picture == pictures_.end()) {
            // A picture not made yet (a light map is baked before the textures are painted) is
            // looked for again next time.
            const std::vector<std::uint8_t>* bytes = nullptr;
            std::string file;
            for (const char* extension : {".png", ".jpg", ".jpeg"}) {
                file = "Resources/" + path + extension;
                if ((bytes = content_(file))) break;
            }
            if (!bytes) continue;
            picture = pictures_.emplace(path, Picture()).first;
            DecodedImage decoded = ImageCodec::Decode(*bytes);
            if (decoded.Succeeded()) picture->second = std::move(decoded.image);
            else Log::Error("Thumbnail texture " + file + ": " + decoded.error);
        }
        bool cached = false;
        for (const auto& texture : TextureManager::loadedTextures) cached = cached || (texture && texture->name == path);
        if (!cached && !picture->second.IsEmpty()) TextureManager::loadedTextures.push_back(TextureFromPicture(picture->second, path));
    }
    // The texture manager with the catalogue's rows, started before the product comes.
    CreateObject("Textures")->AddComponent<TextureManager>()->SetTextureParameters(rows);
    runtime.Step(0.02f);
}

void TemplateThumbnails::PlaceFinishes(Runtime& runtime, SceneObject& product) {
    // Components start; the finishes and the products' own catalogue lookups wait for the
    // reshaping, then are placed.
    for (int frame = 0; frame < 200 && (frame == 0 || !TemplateScene::Settled()); ++frame) runtime.Step(0.02f);
    runtime.Step(0.02f);
    if (!TemplateScene::Settled()) Log::Error("Thumbnail: the finishes of " + product.name + " were not placed in time");
}

TemplateThumbnails::TemplateThumbnails(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}

TemplateThumbnails::~TemplateThumbnails() {
    if (context_) context_->MakeCurrent();
    baker_.reset();
    renderer_.reset();
    context_.reset();
}

bool TemplateThumbnails::Open(std::string& error) {
    if (!tried_) {
        tried_ = true;
        context_ = GraphicsContext::CreateHeadless({64, 64, false});
        if (context_) {
            renderer_ = std::make_unique<Renderer>(*context_);
            if (!renderer_->IsReady()) renderer_.reset();
        }
    }
    if (!renderer_) error = "no headless OpenGL context to render templates with";
    return renderer_ != nullptr;
}

Picture TemplateThumbnails::Render(const std::string& templatePath, int width, int height, std::string& error, Setting setting) {
    if (width <= 0 || height <= 0) {
        error = "a thumbnail needs a size";
        return {};
    }
    if (!Open(error)) return {};
    const auto key = std::make_tuple(templatePath, width, height, setting);
    if (const auto it = made_.find(key); it != made_.end()) return it->second;
    // Each picture starts from no state left by the ones made before.
    TemplateScene::StartFromNoState(assetsRoot_);
    SetLight();

    Runtime runtime;
    TemplateScene::InstallMeshData(runtime);
    StartCatalogue(runtime);
    SceneObject* product = Configuration::TemplateLoader::Instantiate("3D/" + templatePath);
    if (product) PlaceFinishes(runtime, *product);
    if (product) WearLightMap(templatePath, *product);
    Bounds bounds;
    const bool alone = setting == Setting::Alone;
    if (!product || !ProductBounds(*product, alone, bounds)) {
        error = "the template 3D/" + templatePath + " does not load";
        return {};
    }
    SceneObject* sunObject = CreateObject("Sun");
    sunObject->SetRotation(Quaternion::LookRotation(Vector3(0.55f, -0.75f, 0.6f)));
    Light* sun = sunObject->AddComponent<Light>();
    sun->color = Color(1.0f, 0.95f, 0.86f, 1.0f);
    sun->intensity = 2.4f;
    sun->shadows = true;

    SceneObject* eye = CreateObject("Camera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 200.0f;
    camera->clearFlags = alone ? CameraClearFlags::SolidColor : CameraClearFlags::Skybox;
    camera->backgroundColor = Color(0, 0, 0, 0);
    const float yaw = kYaw * 3.14159265f / 180.0f, pitch = kPitch * 3.14159265f / 180.0f;
    const Vector3 back(std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float distance = FramingDistance(bounds, -back, Vector3::up(), kFieldOfView, aspect, kMargin);
    eye->SetPosition(bounds.center + back * distance);
    eye->LookAt(bounds.center);
    MeterExposure(*renderer_, *camera, aspect);

    if (!alone) {
        // Shutters hang on a piece of house front, as in the app (not when shown alone).
        Configuration::ShutterWall::ShowBehind(*product);
        SceneObject* ground = CreateObject("Paving");
        auto paving = std::make_shared<Material>("Paving", Material::kStandardShader);
        paving->SetColor(Color(0.66f, 0.64f, 0.6f, 1.0f));
        paving->SetFloat("_Glossiness", 0.05f);
        ground->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreatePlane(200.0f, 200.0f));
        auto* renderer = ground->AddComponent<MeshRendererComponent>();
        renderer->SetSharedMaterial(paving);
        renderer->castShadows = false;
    }

    Picture picture = renderer_->RenderCameraToTarget(*camera, width, height);
    if (picture.IsEmpty()) error = "the template 3D/" + templatePath + " could not be drawn";
    else made_[key] = picture;
    return picture;
}

Picture TemplateThumbnails::RenderForm(const std::string& templatePath, const std::string& form, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "a pictogram needs a size";
        return {};
    }
    if (!Open(error)) return {};
    const auto key = std::make_tuple(templatePath, form, width, height);
    if (const auto it = forms_.find(key); it != forms_.end()) return it->second;
    // Selections leave state behind them (the forms applied, the selections recorded): each
    // pictogram starts from none, so that it does not depend on the ones made before.
    TemplateScene::StartFromNoState(assetsRoot_);
    SetLight();

    Runtime runtime;
    TemplateScene::InstallMeshData(runtime);
    StartCatalogue(runtime);
    SceneObject* root = Configuration::TemplateLoader::Instantiate("3D/" + templatePath);
    auto* product = root ? root->GetComponent<Configuration::Product>() : nullptr;
    if (!product) {
        error = "the template 3D/" + templatePath + " does not load as a product";
        return {};
    }
    runtime.Step(0.02f);
    auto* changes = CreateObject("Configuration")->AddComponent<Configuration::ChangeConfiguration>();
    changes->ActiveProduct(product);
    changes->ApplySelection("formes", form);
    using Quorvel::Tools::MeshModifiers::ShapeTools;
    for (int frame = 0; frame < 200 && !ShapeTools::IsIdle(); ++frame) runtime.Step(0.02f);
    if (!ShapeTools::IsIdle()) {
        error = "the form " + form + " did not finish reshaping 3D/" + templatePath;
        return {};
    }
    runtime.Step(0.02f);
    Bounds bounds;
    if (!ProductBounds(*root, true, bounds)) {
        error = "the template 3D/" + templatePath + " draws nothing";
        return {};
    }
    // Light from the front and above, no shadow: a pictogram shows the outline, evenly lit.
    SceneObject* sunObject = CreateObject("Sun");
    sunObject->SetRotation(Quaternion::LookRotation(Vector3(0.3f, -0.6f, 1.0f)));
    Light* sun = sunObject->AddComponent<Light>();
    sun->color = Color(1.0f, 0.97f, 0.92f, 1.0f);
    sun->intensity = 2.0f;
    sun->shadows = false;
    SceneObject* eye = CreateObject("Camera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 200.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 0);
    // Products face -z: the camera stands in front of the gate, square to it.
    const Vector3 back(0, 0, -1);
    const float distance =
        FramingDistance(bounds, -back, Vector3::up(), kFieldOfView, static_cast<float>(width) / static_cast<float>(height), kMargin);
    eye->SetPosition(bounds.center + back * distance);
    eye->LookAt(bounds.center);
    Picture picture = renderer_->RenderCameraToTarget(*camera, width, height);
    if (picture.IsEmpty()) error = "the form " + form + " on 3D/" + templatePath + " could not be drawn";
    else forms_[key] = picture;
    return picture;
}

}  // namespace Quorvel::Thumbnails
