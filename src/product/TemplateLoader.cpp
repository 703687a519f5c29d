#include "product/TemplateLoader.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ComponentKinds.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/resources/GltfReader.h"
#include "platform/resources/Resources.h"
#include "product/Product.h"
#include "product/TemplateComponentBuilders.h"
#include "product/TemplateExtras.h"
#include "product/TemplateNodeExtras.h"

namespace Configuration {

namespace {

using Engine::SceneObject;

std::vector<std::string> TemplateExtensions() {
    return {TemplateLoader::kTemplateExtensions.begin(), TemplateLoader::kTemplateExtensions.end()};
}

void LogRefusal(std::string_view source, const std::string& reason) {
    Engine::Log::Error(std::string(TemplateLoader::kLogPrefix) + std::string(source) + ": " + reason);
}

// The last piece of a path, without extension.
std::string Stem(std::string_view source) {
    std::string name(source);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name.empty() ? std::string("Template") : name;
}

void ApplyNode(const TemplateAsset& asset, const Engine::GltfNode& node, SceneObject& object) {
    object.SetLocalPosition(node.translation);
    object.SetLocalRotation(node.rotation);
    object.SetLocalScale(node.scale);
    if (node.mesh < 0) return;
    const Engine::GltfMesh& source = asset.model.meshes[static_cast<std::size_t>(node.mesh)];
    object.AddComponent<Engine::MeshHolder>()->SetSharedMesh(asset.meshes[static_cast<std::size_t>(node.mesh)]);
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (const Engine::GltfSubMesh& sub : source.subMeshes)
        materials.push_back(sub.material >= 0 ? asset.materials[static_cast<std::size_t>(sub.material)] : asset.defaultMaterial);
    object.AddComponent<Engine::MeshRendererComponent>()->SetSharedMaterials(std::move(materials));
}

// Adds the components of one node's extras; false with `error` on a malformed entry.
bool AddComponents(const TemplateNodeExtras& extras, SceneObject& object, std::string& error) {
    if (extras.layer) object.layer = *extras.layer;
    if (extras.tag) object.tag = *extras.tag;
    TemplateExtras* kept = nullptr;
    for (const nlohmann::json& entry : extras.components) {
        const std::string kind = entry.at("kind").get<std::string>();
        if (const Engine::ComponentKinds::Builder* build = Engine::ComponentKinds::FindBuilder(kind)) {
            std::string reason;
            if (!(*build)(object, entry, reason)) {
                error = "node '" + object.name + "', component " + kind + ": " + (reason.empty() ? "refused" : reason);
                return false;
            }
            continue;
        }
        if (!kept) kept = object.AddComponent<TemplateExtras>();
        kept->entries.emplace_back(kind, entry.dump());
    }
    return true;
}

}  // namespace

void TemplateLoader::RegisterResourceExtensions() {
    for (const std::string& extension : TemplateExtensions()) Engine::Resources::RegisterExtension(extension);
}

std::string_view TemplateLoader::ResourcePath(std::string_view storedPath) {
    std::size_t cut = storedPath.size();
    for (const std::string_view extension : kTemplateExtensions) cut = std::min(cut, storedPath.find(extension));
    return storedPath.substr(0, cut);
}

std::shared_ptr<const TemplateAsset> TemplateLoader::LoadAsset(std::string_view storedPath) {
    const std::string_view path = ResourcePath(storedPath);
    RegisterResourceExtensions();
    const std::vector<std::string> extensions = TemplateExtensions();
    if (Engine::Resources::Locate(path, extensions).empty()) {
        LogRefusal(path, "template not found");
        return nullptr;
    }
    const std::string source(path);
    // The reader's own size limit applies before the file is read.
    return Engine::Resources::Load<TemplateAsset>(
        path, extensions,
        [&source](const std::vector<std::uint8_t>& bytes, std::string& error) { return TemplateAsset::FromBytes(bytes, source, error); },
        Engine::GltfReader::Limits{}.maxFileBytes);
}

SceneObject* TemplateLoader::Instantiate(std::string_view path, SceneObject* parent) {
    const std::shared_ptr<const TemplateAsset> asset = LoadAsset(path);
    return asset ? Build(*asset, parent) : nullptr;
}

SceneObject* TemplateLoader::BuildFromBytes(std::span<const std::uint8_t> bytes, std::string_view source, SceneObject* parent) {
    std::string error;
    const std::shared_ptr<const TemplateAsset> asset = TemplateAsset::FromBytes(bytes, source, error);
    return asset ? Build(*asset, parent) : nullptr;
}

SceneObject* TemplateLoader::Build(const TemplateAsset& asset, SceneObject* parent) {
    TemplateComponentBuilders::RegisterBuiltIns();
    const Engine::GltfModel& model = asset.model;
    if (!asset.extras || asset.extras->nodes.size() != model.nodes.size()) {
        LogRefusal(asset.source, "template extras missing");
        return nullptr;
    }
    const std::vector<TemplateNodeExtras>& extras = asset.extras->nodes;

    // The root stays inactive until every object and component is in place.
    const bool singleRoot = model.roots.size() == 1;
    const int rootNode = singleRoot ? model.roots.front() : -1;
    SceneObject* root = Engine::CreateObject(singleRoot ? model.nodes[static_cast<std::size_t>(rootNode)].name : Stem(asset.source), parent);
    root->SetActive(false);
    const Engine::Ref<SceneObject> rootRef(root);

    // Objects in hierarchy order (each node before its children, children in file order); every
    // object is made when its parent's turn comes, so siblings keep their order.
    std::vector<std::pair<int, SceneObject*>> ordered;
    std::vector<std::pair<int, SceneObject*>> pending;
    auto pushInReverse = [&pending](std::vector<std::pair<int, SceneObject*>>& made) {
        for (auto it = made.rbegin(); it != made.rend(); ++it) pending.push_back(*it);
    };
    if (singleRoot) {
        pending.emplace_back(rootNode, root);
    } else {
        std::vector<std::pair<int, SceneObject*>> tops;
        for (const int top : model.roots) tops.emplace_back(top, Engine::CreateObject(model.nodes[static_cast<std::size_t>(top)].name, root));
        pushInReverse(tops);
    }
    while (!pending.empty()) {
        const auto [node, object] = pending.back();
        pending.pop_back();
        ordered.emplace_back(node, object);
        const Engine::GltfNode& record = model.nodes[static_cast<std::size_t>(node)];
        ApplyNode(asset, record, *object);
        std::vector<std::pair<int, SceneObject*>> children;
        for (const int child : record.children)
            children.emplace_back(child, Engine::CreateObject(model.nodes[static_cast<std::size_t>(child)].name, object));
        pushInReverse(children);
    }

    std::string error;
    try {
        for (const auto& [node, object] : ordered)
            if (!AddComponents(extras[static_cast<std::size_t>(node)], *object, error)) break;
    } catch (const std::exception& failure) {
        error = std::string("component set-up failed (") + failure.what() + ")";
    }
    if (!error.empty()) {
        LogRefusal(asset.source, error);
        if (SceneObject* made = rootRef.Get()) Engine::DestroyImmediate(made);
        return nullptr;
    }

    for (const auto& [node, object] : ordered)
        if (object != root && !extras[static_cast<std::size_t>(node)].active) object->SetActive(false);
    root->SetActive(!singleRoot || extras[static_cast<std::size_t>(rootNode)].active);
    // The object tables follow the element helpers of the now active hierarchy.
    for (Product* product : root->GetComponentsInChildren<Product>(true)) product->parameters.UpdateObjects(*product);
    return root;
}

}  // namespace Configuration
