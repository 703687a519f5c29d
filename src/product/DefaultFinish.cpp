#include "product/DefaultFinish.h"

#include <exception>

#include "geometry/ShapeTools.h"
#include "materials/TextureManager.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

namespace Configuration {

namespace {

int pending = 0;

const bool registered = Engine::StaticState::Register([] { pending = 0; });

constexpr const char* kDetail = "_DetailAlbedoMap";

}  // namespace

int DefaultFinish::Pending() { return pending; }

void DefaultFinish::Awake() {
    ++pending;
    counted_ = true;
    // What the template gave, before the product's methods or a restored project's selections
    // change anything.
    if (auto* renderer = GetObject()->GetComponent<Engine::MeshRendererComponent>())
        for (const auto& material : renderer->GetMaterials())
            if (material) before_.push_back({material, material->GetTexture(Engine::Material::kMainTexture), material->GetTexture(kDetail)});
}

void DefaultFinish::Start() { StartRoutine(Apply()); }

void DefaultFinish::OnDestroy() {
    if (counted_) --pending;
    counted_ = false;
}

Engine::Routine DefaultFinish::Apply() {
    using Quorvel::Tools::MeshModifiers::ShapeTools;
    while ((TextureManager::instance && !TextureManager::initialized) || !ShapeTools::IsIdle()) co_await Engine::NextFrame{};
    Place();
    done_ = true;
    if (counted_) --pending;
    counted_ = false;
}

void DefaultFinish::Place() {
    if (!TextureManager::instance || ref.empty()) return;
    const TextureManager& manager = *TextureManager::instance;
    auto* renderer = GetObject()->GetComponent<Engine::MeshRendererComponent>();
    if (!renderer) return;
    for (const auto& material : renderer->GetMaterials()) {
        if (!material) continue;
        bool untouched = false;
        for (const Before& was : before_)
            untouched = untouched || (was.material == material && was.main == material->GetTexture(Engine::Material::kMainTexture) &&
                                      was.detail == material->GetTexture(kDetail));
        if (!untouched) {
            Engine::Log::Info("Finish " + ref + " not placed on " + material->name + ": it was changed since the product was loaded");
            continue;
        }
        try {
            TextureManager::ApplyTextureParameters(ref, *material, GetObject());
        } catch (const std::exception& error) {
            Engine::Log::Error("Finish " + ref + " not placed on " + material->name + ": " + error.what());
            continue;
        }
        // A colour picture of the catalogue (stone, render, wood) in the main slot carries the
        // part's colour itself: the template's tint would only darken it. Pattern textures
        // (slats, sheets) are shades, tinted by the part's colour.
        const auto& rows = manager.corresponding;
        const bool colourPicture = !rows.empty() && rows.front().GetByID("channel") == Engine::Material::kMainTexture &&
                                   rows.front().GetByID("texture").starts_with("coloris/");
        if (colourPicture && material->GetTexture(Engine::Material::kMainTexture)) material->SetColor(Engine::Color::White());
    }
}

}  // namespace Configuration
