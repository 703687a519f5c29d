/*
 * Swaps a piece's materials and switches its colliders off while it is being placed, then gives
 * the materials back and turns colliders on. MakeGhost opens the ghosted state and records each
 * renderer's materials in saved_ before replacing them. SetSnapped can change the look only
 * between MakeGhost and UnGhost. The shared ghostingEnabled switch is read by MakeGhost alone, so
 * a piece that is already a ghost can still be un-ghosted after the switch goes off.
 */
#include "placement/SnapGhostable.h"

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRendererComponent.h"

namespace Snaploom {

using namespace Engine;

bool SnapGhostable::ghostingEnabled = true;

namespace {
const bool registered = StaticState::Register([] { SnapGhostable::ghostingEnabled = true; });
}

std::vector<MeshRendererComponent*> SnapGhostable::Renderers() const {
    if (wasGhostedRecursively_) return GetObject()->GetComponentsInChildren<MeshRendererComponent>(true);
    std::vector<MeshRendererComponent*> own;
    if (auto* renderer = GetObject()->GetComponent<MeshRendererComponent>()) own.push_back(renderer);
    return own;
}

void SnapGhostable::MakeGhost() {
    if (!ghostingEnabled) return;
    if (isGhosted) {
        Log::Warning("Can't ghost, already ghosted: " + GetObject()->name);
        return;
    }
    isGhosted = true;
    isRenderingSnapped_ = false;
    for (Collider* collider : GetObject()->GetComponentsInChildren<Collider>(true)) collider->SetEnabled(false);
    // Renderers() reads this copy, so it has to be set before the loop below, which would
    // otherwise use the scope of the previous ghosting.
    wasGhostedRecursively_ = ghostRecursively;
    saved_.clear();
    for (MeshRendererComponent* renderer : Renderers()) {
        saved_.emplace_back(renderer, renderer->GetSharedMaterials());
        renderer->SetSharedMaterials(materialsForPlainGhosts);
    }
}

void SnapGhostable::SetSnapped(bool isSnapped) {
    // While the piece is not a ghost the flag is false, so SetSnapped(false) returns here quietly
    // and only SetSnapped(true) reaches the error.
    if (isSnapped == isRenderingSnapped_) return;
    if (!isGhosted) {
        Log::Error("You can't set a ghostable to be displaying in snap-ready mode when it's not ghosted yet! Call MakeGhost() first");
        return;
    }
    if (isSnapped && materialsForSnappedGhosts.empty()) {
        Log::Error("You have no materials assigned for snapped ghosts, cannot set rendering mode to snapped-ghost");
        return;
    }
    isRenderingSnapped_ = isSnapped;
    if (auto* renderer = GetObject()->GetComponent<MeshRendererComponent>())
        renderer->SetSharedMaterials(isSnapped ? materialsForSnappedGhosts : materialsForPlainGhosts);
}

void SnapGhostable::UnGhost() {
    if (!isGhosted) {
        Log::Warning("Can't un-ghost, not currently ghosted: " + GetObject()->name);
        return;
    }
    isGhosted = false;
    isRenderingSnapped_ = false;
    for (Collider* collider : GetObject()->GetRoot()->GetComponentsInChildren<Collider>(true)) collider->SetEnabled(true);
    // A renderer whose Ref no longer resolves is skipped.
    for (auto& [renderer, materials] : saved_)
        if (MeshRendererComponent* shown = renderer.Get()) shown->SetSharedMaterials(materials);
    saved_.clear();
}

void SnapGhostable::EnableGhosting(float delaySeconds) {
    // The call is scheduled on this component, but the switch it sets is shared by every piece.
    ScheduleCall("ghosting", delaySeconds, [] { ghostingEnabled = true; });
}

void SnapGhostable::DisableGhosting(float delaySeconds) {
    ScheduleCall("ghosting", delaySeconds, [] { ghostingEnabled = false; });
}

}  // namespace Snaploom
