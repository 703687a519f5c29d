#include "product/ContentManager.h"

#include "catalogue/GlobalDatabase.h"
#include "catalogue/MenuElement.h"
#include "geometry/Vector3Extensions.h"
#include "materials/TextureManager.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Sprite.h"
#include "product/CustomColour.h"
#include "product/TemplateLoader.h"

namespace Configuration {

ContentManager* ContentManager::instance = nullptr;
std::shared_ptr<ContentManager::ActiveProduct> ContentManager::activeProduct;
Engine::Ref<Engine::SceneObject> ContentManager::displayedContent;
bool ContentManager::contentIsVisible = false;
Engine::Ref<Engine::SceneObject> ContentManager::pivot;
std::string ContentManager::ActiveProduct::uniqueZoneCondition;

namespace {

const bool registered = Engine::StaticState::Register([] {
    ContentManager::instance = nullptr;
    ContentManager::activeProduct.reset();
    ContentManager::displayedContent = nullptr;
    ContentManager::contentIsVisible = false;
    ContentManager::pivot = nullptr;
    ContentManager::ActiveProduct::uniqueZoneCondition.clear();
});

std::vector<std::string> Lines(const std::string& text) { return Quorvel::Tools::SplitAtAny(text, {"\n"}); }

std::string Join(const std::vector<std::string>& items) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "\n" : "") + items[i];
    return joined;
}

// A catalogue value inside an SQL text literal.
std::string Quoted(const std::string& value) {
    std::string out = "'";
    for (const char c : value) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Destruction takes effect at the end of the frame; the replaced content leaves the picture (and
// the hierarchy searches) at once.
void Retire(Engine::SceneObject& content) {
    content.SetActive(false);
    content.SetParent(nullptr, false);
    Engine::Destroy(&content);
}

std::string ReadT3D(const std::string& keyword, const std::string& column) { return ::Database::GetItem("T_3D", "id", keyword, column); }

}  // namespace

// ---- ContentManager ----

void ContentManager::Awake() {
    instance = this;
    activeProduct = std::make_shared<ActiveProduct>();
    pivot = nullptr;
    for (int i = 0; i < GetObject()->GetChildCount(); ++i)
        if (GetObject()->GetChild(i)->name == "Pivot") {
            pivot = GetObject()->GetChild(i);
            break;
        }
}

void ContentManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ContentManager::SetActiveContent(const std::string& pModelReference) {
    if (!instance) return;
    if (Engine::SceneObject* shown = displayedContent.Get()) Retire(*shown);
    Engine::Log::Info("3D/" + pModelReference);
    Engine::SceneObject* content = TemplateLoader::Instantiate("3D/" + ::Database::GetModelName(pModelReference));
    displayedContent = content;
    if (content) {
        content->SetParent(instance->GetObject(), false);
        content->SetLocalPosition(Engine::Vector3::zero());
        content->SetLocalRotation(Engine::Quaternion());
    }
    UpdateContentVisibility();
}

Engine::SceneObject* ContentManager::LoadContent(const std::string& pModelPath) { return LoadContent(pModelPath, Engine::Vector3::zero()); }

Engine::SceneObject* ContentManager::LoadContent(const std::string& pModelPath, const Engine::Vector3& pPosition) {
    Engine::Vector3 position = pPosition;
    Engine::Quaternion rotation = Engine::Quaternion::Euler(0.0f, -90.0f, 0.0f);
    Engine::Vector3 scale = Engine::Vector3::one();
    if (Engine::SceneObject* shown = displayedContent.Get()) {
        // A replaced content hands its placement on.
        position = shown->GetLocalPosition();
        rotation = shown->GetLocalRotation();
        scale = shown->GetLocalScale();
        Retire(*shown);
    }
    Engine::Log::Info(pModelPath);
    Engine::SceneObject* content = TemplateLoader::Instantiate(pModelPath);
    displayedContent = content;
    if (content) {
        content->name = "portail";
        content->SetParent(pivot.Get() ? pivot.Get() : (instance ? instance->GetObject() : nullptr), false);
        content->SetLocalPosition(position);
        content->SetLocalRotation(rotation);
        content->SetLocalScale(scale);
    }
    UpdateContentVisibility();
    return content;
}

void ContentManager::UpdateContentVisibility() {
    if (!instance) return;
    Engine::SceneObject* root = instance->GetObject();
    for (auto* renderer : root->GetComponentsInChildren<Engine::MeshRendererComponent>(true)) renderer->SetEnabled(contentIsVisible);
    for (auto* collider : root->GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(contentIsVisible);
}

Engine::Vector3 ContentManager::DecodeToVector(const std::string& pCodedVector) { return Quorvel::Tools::Vector3Extensions::Parse(pCodedVector); }

// ---- ActiveProduct ----

ContentManager::ActiveProduct::ActiveProduct() { Engine::Log::Info("ActiveProduct initialized"); }

ContentManager::ActiveProduct::ActiveProduct(const std::string& pKeyword) { Set(pKeyword); }

void ContentManager::ActiveProduct::Set(const MenuElement& menuElement) {
    Engine::Log::Info(menuElement.keyword);
    Set(menuElement.keyword);
}

void ContentManager::ActiveProduct::Set(const std::string& keyword) {
    Engine::Log::Info(keyword);
    code.id = keyword;
    code.type = ::Database::GetItem("T_INDEX", "id", keyword, "type");
    code.gamme = ::Database::GetItem("T_INDEX", "id", keyword, "gamme");
    code.variente = ::Database::GetItem("T_INDEX", "id", keyword, "variente");
    code.objectName = ReadT3D(keyword, "template");
    const std::string position = ReadT3D(keyword, "position");
    if (!position.empty()) {
        // The template column names the template below the "3D/" resource folder.
        meta.obj = LoadContent("3D/" + code.objectName, Quorvel::Tools::Vector3Extensions::Parse(position));
    }
    ApplyPostInstantiationActions(keyword);
}

void ContentManager::ActiveProduct::ApplyPostInstantiationActions(const std::string& keyword) {
    Engine::Log::Info(keyword);
    for (const std::string& line : Lines(ReadT3D(keyword, "methods"))) {
        const std::vector<std::string> pieces = Quorvel::Tools::SplitAtAny(line, {"(", ")"});
        if (pieces.empty()) continue;
        const std::string& name = pieces[0];
        if (name == "SETLM") {
            SetLightmap(GetHierarchyMaterials(meta.obj.Get(), "LM"), keyword);
        } else if (name == "SETCUSTOMIZABLEZONES") {
            if (pieces.size() < 2) continue;
            uniqueZoneCondition.clear();
            const std::vector<std::string> refs = Quorvel::Tools::SplitAtAny(pieces[1], {","});
            for (std::size_t j = 0; j < refs.size(); ++j) uniqueZoneCondition += (j ? " OR " : "") + std::string("ref = ") + Quoted(refs[j]);
            Engine::Log::Info(uniqueZoneCondition);
        } else if (name == "SETCOLOR") {
            if (pieces.size() != 2) continue;
            const std::vector<std::string> parts = Quorvel::Tools::SplitAtAny(pieces[1], {"="});
            if (parts.size() != 2) continue;
            const std::string spriteName = ::Database::GetItem("T_UI", "keyword", "color_" + parts[1], "sprite");
            Engine::Log::Info(spriteName);
            const auto sprite = TextureManager::ReadResourceTexture("UI/" + spriteName);
            if (!sprite) continue;
            // The default colour takes the slot a colour selection of the same key takes, so that
            // a later colour replaces it instead of being multiplied by it (the main slot keeps
            // the sheet and pattern textures).
            const std::string slot = TextureManager::ChannelOf(parts[1]);
            for (const std::string& ref : Quorvel::Tools::SplitAtAny(parts[0], {","})) {
                const std::vector<std::string> patterns = Lines(::Database::GetItem("T_MATERIALS", "ref", ref, "materials"));
                for (const auto& material : GetHierarchyMaterials(meta.obj.Get()))
                    if (ArrayContains(patterns, material->name)) SetColourPicture(*material, slot, sprite);
            }
        }
    }
}

void ContentManager::ActiveProduct::SetLightmap(const std::vector<std::shared_ptr<Engine::Material>>& materials, const std::string& lmBaseName) {
    const std::string name = lmBaseName + "_LM";
    auto texture = TextureManager::ReadResourceTexture("LM/" + name);
    if (texture) texture->name = name;
    // A light map covers the product's face once: parts just beyond it (a guide post, buried
    // feet) take its edge, and its bottom row never blends with its top one.
    if (texture) texture->wrapMode = Engine::TextureWrapMode::Clamp;
    for (const auto& material : materials) {
        Engine::Log::Info("Set material " + material->name + "'s lightmap to " + (texture ? name : std::string("null")));
        material->SetTexture("_LightMap", texture);
    }
}

std::vector<std::shared_ptr<Engine::Material>> ContentManager::ActiveProduct::GetHierarchyMaterials(Engine::SceneObject* parent) {
    std::vector<std::shared_ptr<Engine::Material>> materials;
    if (!parent) return materials;
    for (auto* renderer : parent->GetComponentsInChildren<Engine::MeshRendererComponent>(false))
        for (const auto& material : renderer->GetSharedMaterials())
            if (material) materials.push_back(material);
    return materials;
}

std::vector<std::shared_ptr<Engine::Material>> ContentManager::ActiveProduct::GetHierarchyMaterials(Engine::SceneObject* parent,
                                                                                                   const std::string& ma) {
    std::string patternText;
    if (ma == "LM") {
        patternText = ::Database::GetItem("T_MATERIALS", "ref", "LM", "materials");
    } else if (ma == "APPLYCUSTOMCOLOR") {
        if (uniqueZoneCondition.empty()) {
            // No customizable zones were named for this product: no statement is composed, and
            // no material is chosen (an empty list would otherwise choose them all).
            Engine::Log::Warning("APPLYCUSTOMCOLOR: the product names no customizable zones; no material is selected");
            return {};
        }
        patternText = Join(::Database::GetItems("T_MATERIALS", uniqueZoneCondition, "materials"));
    } else {
        const std::string id = activeProduct ? activeProduct->code.id : std::string();
        const std::string maxText = ReadT3D(id, "maxMatID");
        char* end = nullptr;
        const long maxID = std::strtol(maxText.c_str(), &end, 10);
        if (!maxText.empty() && end && *end == '\0') {
            Engine::Log::Info("max ID: " + std::to_string(maxID));
            const std::vector<std::string> entries = ::Database::GetItems("T_MATERIALS", "id<=" + std::to_string(maxID + 1), "materials");
            for (const auto& entry : entries) Engine::Log::Info("N° entries: " + entry);
            patternText = Join(entries);
        }
    }
    const std::vector<std::string> patterns = Lines(patternText);
    Engine::Log::Info("N° materials: " + std::to_string(patterns.size()));
    for (const auto& pattern : patterns) Engine::Log::Info("N° materials: " + pattern);
    std::vector<std::shared_ptr<Engine::Material>> selected;
    for (const auto& material : GetHierarchyMaterials(parent))
        if (ArrayContains(patterns, material->name)) selected.push_back(material);
    return selected;
}

bool ContentManager::ActiveProduct::ArrayContains(const std::vector<std::string>& array, const std::string& testValue) {
    if (array.empty()) return true;
    for (const std::string& pattern : array) {
        const std::vector<std::string> pieces = Quorvel::Tools::SplitAtAny(pattern, {"*"});
        bool passes = true;
        for (const std::string& piece : pieces) passes = passes && testValue.find(piece) != std::string::npos;
        if (passes) return true;
    }
    return false;
}

}  // namespace Configuration
