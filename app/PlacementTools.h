#pragma once
// The placement of the shown product: the element handle that carries the product content, the
// remote handle, the tool manager, and a plain tool bar on the right edge of the start interface
// ("Déplacer", "Tourner", "Taille", "Profondeur"; a second tap switches the tool off), and the
// snapping switch "Aimantation" and the spawning buttons "Ajouter" (a ghost copy of the product
// shown follows the pointer on the ground and snaps; a tap places it) and "Copie libre" (a copy
// without snapping; the element list's "Dupliquer" copies an element of the project) below
// them. While a tool is active the orbit camera leaves the pointer to the handle. Each product
// shown becomes a snap piece with the sockets of its type.
//
// The handle hangs under "Placement", an anchor 4 m behind the product's start place (the
// viewer's side), so that the handle's depth (local z, at least 1) is measured from there.
#include <optional>
#include <string>

#include "placement/ElementHandleManager.h"

namespace Engine {
class Button;
class SceneObject;
class Toggle;
}  // namespace Engine

namespace Configurator {
class ElementHandle;
class RemoteElementHandle;
}  // namespace Configurator

class ToggleGroupExtended;

namespace Snaploom {
class AnyObjectSpawner;
class SnapManager;
class SnappableSpawner;
}  // namespace Snaploom

namespace App {

class OrbitCamera;

struct PlacementToolsWiring {
    // The object holding the shown product (the content manager's), carried by the handle.
    Engine::SceneObject* content = nullptr;
    Engine::SceneObject* canvas = nullptr;
    OrbitCamera* orbit = nullptr;
};

struct PlacementTools {
    Engine::SceneObject* anchor = nullptr;
    Configurator::ElementHandle* handle = nullptr;
    Configurator::RemoteElementHandle* remote = nullptr;
    Configurator::ElementHandleManager* manager = nullptr;
    Engine::SceneObject* toolBar = nullptr;
    ToggleGroupExtended* toolGroup = nullptr;
    Engine::Toggle* moveToggle = nullptr;
    Engine::Toggle* rotateToggle = nullptr;
    Engine::Toggle* scaleToggle = nullptr;
    Engine::Toggle* depthToggle = nullptr;
    Engine::Toggle* snapToggle = nullptr;
    Snaploom::SnapManager* snapManager = nullptr;
    Snaploom::SnappableSpawner* spawner = nullptr;
    Snaploom::AnyObjectSpawner* freeSpawner = nullptr;
    Engine::Button* addButton = nullptr;
    Engine::Button* copyButton = nullptr;

    static PlacementTools Build(const PlacementToolsWiring& wiring);
    // Fits the gizmos to a product just shown (its root's box, else a gate's usual size).
    void ProductShown(Engine::SceneObject& product) const;
    // Switches a tool as its toggle would: "move", "rotate", "scale", "depth" or "none".
    void UseTool(Configurator::ElementHandleManager::Tool tool) const;
    // The script words of the tools.
    static std::optional<Configurator::ElementHandleManager::Tool> ToolByWord(const std::string& word);
    // Switches snapping as the "Aimantation" toggle does.
    void SetSnap(bool on) const;
    // A ghost copy of the product shown under the pointer, as "Ajouter" does; false when there is
    // no product or a copy is still being placed.
    bool Spawn() const;
    // A copy without snapping, as "Copie libre" does.
    bool SpawnFree() const;
};

}  // namespace App
