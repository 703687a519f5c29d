#include "product/TemplateAsset.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/render/PictureTexture.h"
#include "platform/resources/GltfReader.h"
#include "platform/resources/Resources.h"
#include "product/TemplateLoader.h"
#include "product/TemplateNodeExtras.h"

namespace Configuration {

namespace {

using nlohmann::json;

// The node's extras checked against the template format; false with `error` otherwise.
bool ParseNodeExtras(const Engine::GltfNode& node, std::size_t index, TemplateNodeExtras& out, std::string& error) {
    const std::string what = "node " + std::to_string(index) + " '" + node.name + "'";
    if (node.extras.empty()) return true;
    json extras = json::parse(node.extras, nullptr, false);
    if (extras.is_discarded() || !extras.is_object()) {
        error = what + ": extras are not a JSON object";
        return false;
    }
    if (const auto active = extras.find("active"); active != extras.end()) {
        if (!active->is_boolean()) {
            error = what + ": \"active\" is not true or false";
            return false;
        }
        out.active = active->get<bool>();
    }
    if (const auto layer = extras.find("layer"); layer != extras.end()) {
        if (!layer->is_number_integer() || layer->get<long long>() < 0 || layer->get<long long>() > 31) {
            error = what + ": \"layer\" is not a layer number 0 to 31";
            return false;
        }
        out.layer = layer->get<int>();
    }
    if (const auto tag = extras.find("tag"); tag != extras.end()) {
        if (!tag->is_string()) {
            error = what + ": \"tag\" is not a text";
            return false;
        }
        out.tag = tag->get<std::string>();
    }
    if (const auto components = extras.find("components"); components != extras.end()) {
        if (!components->is_array()) {
            error = what + ": \"components\" is not an array";
            return false;
        }
        for (json& entry : *components) {
            const auto kind = entry.is_object() ? entry.find("kind") : entry.end();
            if (!entry.is_object() || kind == entry.end() || !kind->is_string() || kind->get<std::string>().empty()) {
                error = what + ": a component entry has no \"kind\"";
                return false;
            }
            out.components.push_back(std::move(entry));
        }
    }
    return true;
}

std::shared_ptr<Engine::Mesh> MakeMesh(const Engine::GltfMesh& in) {
    auto mesh = std::make_shared<Engine::Mesh>(in.name);
    mesh->SetVertices(in.vertices);
    if (!in.uv.empty()) mesh->SetUV(in.uv);
    if (!in.uv2.empty()) mesh->SetUV2(in.uv2);
    mesh->SetSubMeshCount(static_cast<int>(in.subMeshes.size()));
    for (std::size_t i = 0; i < in.subMeshes.size(); ++i)
        mesh->SetTriangles(std::vector<int>(in.subMeshes[i].indices.begin(), in.subMeshes[i].indices.end()), static_cast<int>(i));
    if (in.normals.size() == in.vertices.size() && !in.normals.empty())
        mesh->SetNormals(in.normals);
    else
        mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Engine::Material> MakeMaterial(const Engine::GltfMaterial& in, std::string_view source) {
    auto material = std::make_shared<Engine::Material>(in.name, Engine::Material::kStandardShader);
    material->SetColor(in.baseColor);
    material->SetFloat("_Glossiness", 1.0f - in.roughness);
    material->SetFloat("_Metallic", in.metallic);
    if (in.doubleSided) material->SetFloat("_Cull", 0.0f);
    if (in.alphaMode == "MASK") {
        material->EnableKeyword("_ALPHATEST_ON");
        material->SetFloat("_Cutoff", in.alphaCutoff);
        material->renderQueue = static_cast<int>(Engine::RenderQueue::AlphaTest);
        material->SetOverrideTag("RenderType", "TransparentCutout");
    } else if (in.alphaMode == "BLEND") {
        material->EnableKeyword("_ALPHABLEND_ON");
        material->renderQueue = static_cast<int>(Engine::RenderQueue::Transparent);
        material->SetOverrideTag("RenderType", "Transparent");
    }
    if (!in.baseColorTexture.empty()) {
        const auto image = Engine::Resources::LoadImage(in.baseColorTexture);
        if (auto texture = image ? Engine::TextureFromPicture(*image, in.baseColorTexture) : nullptr) {
            material->SetTexture(Engine::Material::kMainTexture, std::move(texture));
        } else {
            Engine::Log::Warning(std::string(TemplateLoader::kLogPrefix) + std::string(source) + ": texture \"" + in.baseColorTexture +
                                 "\" of material \"" + in.name + "\" not found");
        }
    }
    return material;
}

}  // namespace

std::shared_ptr<const TemplateAsset> TemplateAsset::FromBytes(std::span<const std::uint8_t> bytes, std::string_view source, std::string& error) {
    std::optional<Engine::GltfModel> model = Engine::GltfReader::Read(bytes, source, error);
    if (!model) return nullptr;

    auto parsed = std::make_shared<ParsedExtras>();
    parsed->nodes.resize(model->nodes.size());
    for (std::size_t n = 0; n < model->nodes.size(); ++n) {
        if (!ParseNodeExtras(model->nodes[n], n, parsed->nodes[n], error)) {
            Engine::Log::Error(std::string(TemplateLoader::kLogPrefix) + std::string(source) + ": " + error);
            return nullptr;
        }
    }

    auto asset = std::make_shared<TemplateAsset>();
    asset->source = std::string(source);
    for (const Engine::GltfMesh& mesh : model->meshes) asset->meshes.push_back(MakeMesh(mesh));
    for (const Engine::GltfMaterial& material : model->materials) asset->materials.push_back(MakeMaterial(material, source));
    asset->defaultMaterial = std::make_shared<Engine::Material>("Default", Engine::Material::kStandardShader);
    asset->model = std::move(*model);
    asset->extras = std::move(parsed);
    return asset;
}

}  // namespace Configuration
