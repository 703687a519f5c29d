#pragma once
// The placement of the shown product: the element handle that carries the product content, the
// remote handle, the tool manager, and a plain tool bar on the right edge of the start interface
// ("Déplacer", "Tourner", "Taille", "Profondeur"; a second tap switches the tool off). While a
// tool is active the orbit camera leaves the pointer to the handle.
//
// The handle hangs under "Placement", an anchor 4 m behind the product's start place (the
// viewer's side), so that the handle's depth (local z, at least 1) is measured from there.
#include <optional>
#include <string>

#include "placement/ElementHandleManager.h"

namespace Engine {
class SceneObject;
class Toggle;
}  // namespace Engine

namespace Configurator {
class ElementHandle;
class RemoteElementHandle;
}  // namespace Configurator

class ToggleGroupExtended;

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

    static PlacementTools Build(const PlacementToolsWiring& wiring);
    // Fits the gizmos to a product just shown (its root's box, else a gate's usual size).
    void ProductShown(Engine::SceneObject& product) const;
    // Switches a tool as its toggle would: "move", "rotate", "scale", "depth" or "none".
    void UseTool(Configurator::ElementHandleManager::Tool tool) const;
    // The script words of the tools.
    static std::optional<Configurator::ElementHandleManager::Tool> ToolByWord(const std::string& word);
};

}  // namespace App
