// The light maps the catalogue names ("LM/" + keyword + "_LM"): baked from the product itself, and
// worn by the product pictures as the app's "SETLM" puts them on.
#include <algorithm>
#include <memory>

#include "catalogue/CatalogueReader.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/database/SqliteConnection.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/OcclusionBake.h"
#include "platform/render/PictureTexture.h"
#include "platform/resources/ImageCodec.h"
#include "product/ContentManager.h"
#include "product/TemplateLoader.h"
#include "thumbnails/LightMapFinish.h"
#include "thumbnails/TemplateScene.h"
#include "thumbnails/TemplateThumbnails.h"

namespace Quorvel::Thumbnails {

using namespace Engine;

namespace {

// Glass and other see-through surfaces let the sky through: they hide nothing.
bool SeeThrough(const Material& material) {
    // Either sign is enough. The caller handles a missing material, which counts as opaque.
    return material.IsKeywordEnabled("_ALPHABLEND_ON") || material.renderQueue >= static_cast<int>(RenderQueue::Transparent);
}

// Appends one entry per index, without sharing vertices, so the output arrays stay parallel and
// each three entries in a row form a triangle. With `withUV`, the mesh must have one second UV per
// vertex; BakeLightMap checks this before asking for them.
void AddTriangles(const Mesh& mesh, const std::vector<int>& indices, const Matrix4x4& toWorld, bool withUV, OcclusionScene::Triangles& out) {
    const auto& vertices = mesh.GetVertices();
    const auto& normals = mesh.GetNormals();
    const auto& uv2 = mesh.GetUV2();
    // Normals are computed only when the mesh doesn't have exactly one per vertex. `computed`
    // stays empty otherwise, which is how the next line chooses, and it must outlive the loop
    // because `useNormals` may refer to it.
    const std::vector<Vector3> computed = normals.size() == vertices.size() ? std::vector<Vector3>() : mesh.ComputeNormals();
    const std::vector<Vector3>& useNormals = computed.empty() ? normals : computed;
    // Normals follow the inverse transpose, so that mirrored and stretched parts keep them square
    // to their faces.
    const Matrix4x4 normalMatrix = toWorld.Inverse().Transpose();
    for (const int index : indices) {
        out.positions.push_back(toWorld.MultiplyPoint3x4(vertices[static_cast<std::size_t>(index)]));
        // The inverse transpose changes lengths as well as directions (a part scaled by 2 gets
        // normals half as long), hence the normalizing.
        out.normals.push_back(normalMatrix.MultiplyVector(useNormals[static_cast<std::size_t>(index)]).Normalized());
        if (withUV) out.lightMapUV.push_back(uv2[static_cast<std::size_t>(index)]);
    }
}

}  // namespace

bool TemplateThumbnails::ReadLightMapRows(LightMapRows& rows, std::string& error) {
    // Called for its side effect: the first call after SetContent opens `catalogue_`, which stays
    // null if there is no content or the texture rows can't be read.
    TextureRows();
    if (!catalogue_) {
        error = "no catalogue to find the product's template in";
        return false;
    }
    // Both queries finish before `rows` is touched, so a failed read leaves it as the caller
    // passed it.
    std::vector<Quorvel::DynamicParameters::StringParameters> products, groups;
    try {
        // The order matters where several rows match: WearLightMap takes the first that fits,
        // BakeLightMap the last.
        Quorvel::Database::CatalogueReader::Run(catalogue_.get(), "SELECT id, template, methods FROM T_3D ORDER BY id", products);
        Quorvel::Database::CatalogueReader::Run(catalogue_.get(), "SELECT ref, materials FROM T_MATERIALS", groups);
    } catch (const std::exception& failure) {
        error = std::string("the catalogue's T_3D and T_MATERIALS rows cannot be read: ") + failure.what();
        return false;
    }
    for (const auto& row : products) {
        // A method line is "SETLM" alone (the app compares the whole name).
        bool lightMap = false;
        for (const std::string& line : Quorvel::Tools::SplitAtAny(row.GetByID("methods"), {"\n"}))
            lightMap = lightMap || line == "SETLM";
        rows.products.push_back({row.GetByID("id"), row.GetByID("template"), lightMap});
    }
    // The "LM" group's patterns, one a line.
    for (const auto& row : groups)
        if (row.GetByID("ref") == "LM") rows.patterns = Quorvel::Tools::SplitAtAny(row.GetByID("materials"), {"\n"});
    return true;
}

// Render calls this after PlaceFinishes, so the map goes onto the materials the product wears by
// then. Nothing here fails the picture: without content or readable rows the product simply stays
// as it is, and `error` is dropped.
void TemplateThumbnails::WearLightMap(const std::string& templatePath, SceneObject& product) {
    LightMapRows rows;
    std::string error;
    if (!content_ || !ReadLightMapRows(rows, error)) return;
    for (const auto& row : rows.products) {
        // Several products may share a template. The first one with a light map decides, and the
        // search ends there even if its picture is missing or can't be decoded.
        if (row.templatePath != templatePath || !row.lightMap) continue;
        const std::string name = row.keyword + "_LM";
        const std::vector<std::uint8_t>* bytes = content_("Resources/LM/" + name + ".png");
        if (!bytes) return;
        DecodedImage decoded = ImageCodec::Decode(*bytes);
        if (!decoded.Succeeded()) {
            Log::Error("Thumbnail light map " + name + ": " + decoded.error);
            return;
        }
        auto texture = TextureFromPicture(decoded.image, name);
        // Clamped so that filtering at one border of the map doesn't blend in texels from the
        // opposite border.
        texture->wrapMode = TextureWrapMode::Clamp;
        using Configuration::ContentManager;
        for (MeshRendererComponent* renderer : product.GetComponentsInChildren<MeshRendererComponent>())
            for (const auto& material : renderer->GetSharedMaterials())
                if (material && ContentManager::ActiveProduct::ArrayContains(rows.patterns, material->name)) material->SetTexture("_LightMap", texture);
        return;
    }
}

// Loads the product much as Render does, but collects its triangles in world space instead of
// drawing it. Occluders are what blocks the light, receivers the light-map surfaces that are
// baked; the same triangles can be in both, which is how a product darkens itself.
Picture TemplateThumbnails::BakeLightMap(const std::string& keyword, int width, int height, const LightMapSettings& settings,
                                         std::string& error) {
    // Supersampling multiplies the bake size below and divides it again in Finish, so it must be
    // at least 1.
    if (width <= 0 || height <= 0 || settings.supersampling < 1) {
        error = "a light map needs a size";
        return {};
    }
    if (!Open(error)) return {};
    LightMapRows rows;
    if (!ReadLightMapRows(rows, error)) return {};
    std::string templatePath;
    for (const auto& row : rows.products)
        if (row.keyword == keyword) templatePath = row.templatePath;
    // A row whose template is empty ends up here too, like a keyword that has no row.
    if (templatePath.empty()) {
        error = "the catalogue has no template for " + keyword;
        return {};
    }
    const std::vector<std::string>& patterns = rows.patterns;

    // The order counts from here on: the reset comes before anything is created, and the mesh data
    // files and the texture manager must be in place before the template is loaded, because its
    // reshaping and finishes use them.
    TemplateScene::StartFromNoState(assetsRoot_);
    Runtime runtime;
    TemplateScene::InstallMeshData(runtime);
    StartCatalogue(runtime);
    SceneObject* product = Configuration::TemplateLoader::Instantiate("3D/" + templatePath);
    if (!product) {
        error = "the template 3D/" + templatePath + " does not load";
        return {};
    }
    // Steps frames until the reshaping has settled, so that the triangles below are those of the
    // final shape. After 200 frames it logs an error and returns, and the bake goes on with the
    // shape reached.
    PlaceFinishes(runtime, *product);

    using Configuration::ContentManager;
    OcclusionScene scene;
    for (const MeshRendererComponent* renderer : product->GetComponentsInChildren<MeshRendererComponent>()) {
        const MeshHolder* holder = renderer->GetObject()->GetComponent<MeshHolder>();
        // Parts that are switched off neither block light nor receive the map.
        if (!renderer->isActiveAndEnabled() || !holder || !holder->GetSharedMesh()) continue;
        const Mesh& mesh = *holder->GetSharedMesh();
        const Matrix4x4 toWorld = renderer->GetObject()->GetLocalToWorldMatrix();
        const auto& materials = renderer->GetSharedMaterials();
        // A mesh without a full second UV set can still hide the sky from others; it just can't
        // receive.
        const bool withUV = mesh.GetUV2().size() == mesh.GetVertices().size();
        for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
            // Submeshes beyond the last material reuse it: with three submeshes and two materials,
            // they take 0, 1 and 1. With no materials the pointer is null, and the submesh
            // occludes but never receives.
            const Material* material = materials.empty() ? nullptr : materials[static_cast<std::size_t>(std::min<int>(sub, static_cast<int>(materials.size()) - 1))].get();
            if (!material || !SeeThrough(*material)) AddTriangles(mesh, mesh.GetTriangles(sub), toWorld, false, scene.occluders);
            if (withUV && material && ContentManager::ActiveProduct::ArrayContains(patterns, material->name)) AddTriangles(mesh, mesh.GetTriangles(sub), toWorld, true, scene.receivers);
        }
    }
    if (scene.receivers.positions.empty()) {
        error = "no light-map material of 3D/" + templatePath + " has light-map coordinates";
        return {};
    }

    // The baker is built on this context's API and works through it, so the context is made
    // current before either the creation or the bake.
    context_->MakeCurrent();
    OcclusionBakeSettings bake;
    // A 256 by 128 map at supersampling 2 is baked at 512 by 256. Being whole multiples, these
    // sizes pass Finish's divisibility check.
    bake.width = width * settings.supersampling;
    bake.height = height * settings.supersampling;
    bake.directions = settings.directions;
    bake.depthResolution = settings.depthResolution;
    bake.groundReach = settings.groundReach;
    // Kept for later bakes; the destructor releases it before the context it depends on.
    if (!baker_) baker_ = std::make_unique<OcclusionBaker>(context_->GetApi());
    const OcclusionMap map = baker_->Bake(scene, bake, error);
    if (map.IsEmpty()) return {};
    // Strength plays no part in the bake itself; it only scales the darkening here.
    return LightMapFinish::Finish(map, settings.supersampling, settings.strength);
}

}  // namespace Quorvel::Thumbnails
