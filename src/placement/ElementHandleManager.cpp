/*
 * Keeps one active tool for the whole program and tells the handles when it changes. Values,
 * numbers, names and toggles all lead through SetActiveTool to ChangeTool, which stores the tool
 * and asks for a gizmo refresh. Update goes to ChangeTool directly when a finger is on the
 * interface, so that lastTool can keep the tool being switched off.
 */
#include "placement/ElementHandleManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "menu/ToggleGroupExtended.h"
#include "placement/ElementHandle.h"
#include "placement/PlacementLayers.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRaycaster.h"

namespace Configurator {

using Tool = ElementHandleManager::Tool;

Tool ElementHandleManager::activeTool = Tool::None;
Tool ElementHandleManager::lastTool = Tool::None;

namespace {
const bool registered = Engine::StaticState::Register([] {
    ElementHandleManager::activeTool = Tool::None;
    ElementHandleManager::lastTool = Tool::None;
});

// Its size is also the upper limit for tool numbers, so it must list all the tools and their
// values must run from 0 without gaps.
constexpr std::array<Tool, 5> kTools{Tool::None, Tool::Rotation, Tool::Translation, Tool::Scale, Tool::Depth};

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast is needed because std::tolower is undefined for negative values, which a
               // plain char can hold.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const char* ElementHandleManager::ToolName(Tool tool) {
    switch (tool) {
        case Tool::None: return "None";
        case Tool::Rotation: return "Rotation";
        case Tool::Translation: return "Translation";
        case Tool::Scale: return "Scale";
        case Tool::Depth: return "Depth";
    }
    return "None";
}

// The whole name must match apart from case: "ROTATION" is found, "Rotate" gives nullopt.
std::optional<Tool> ElementHandleManager::ParseTool(std::string_view name) {
    for (Tool tool : kTools)
        if (SameLetters(name, ToolName(tool))) return tool;
    return std::nullopt;
}

void ElementHandleManager::SetActiveTool(Tool tool) {
    lastTool = tool;
    ChangeTool(tool);
}

void ElementHandleManager::SetActiveTool(int tool) {
    if (tool < 0 || tool >= static_cast<int>(kTools.size())) {
        Engine::Log::Warning("ElementHandleManager: no tool number " + std::to_string(tool));
        return;
    }
    SetActiveTool(static_cast<Tool>(tool));
}

void ElementHandleManager::SetActiveTool(const std::string& tool) {
    const std::optional<Tool> parsed = ParseTool(tool);
    if (!parsed) {
        Engine::Log::Warning("ElementHandleManager: no tool named \"" + tool + "\"");
        return;
    }
    SetActiveTool(*parsed);
}

// Leaves lastTool alone, unlike SetActiveTool.
void ElementHandleManager::ChangeTool(Tool tool) {
    Engine::Log::Info(std::string("Changing tool: ") + ToolName(tool));
    activeTool = tool;
    ElementHandle::HandleGizmoUpdate();
}

void ElementHandleManager::Activate(Tool tool, bool state) {
    if (state) SetActiveTool(tool);
    else if (activeTool == tool) SetActiveTool(Tool::None);
}

void ElementHandleManager::ActivateTranslateTool(bool state) {
    Engine::Log::Info(std::string("ActivateTranslateTool ") + (state ? "True" : "False"));
    Activate(Tool::Translation, state);
}
void ElementHandleManager::ActivateRotateTool(bool state) { Activate(Tool::Rotation, state); }
void ElementHandleManager::ActivateScaleTool(bool state) { Activate(Tool::Scale, state); }
void ElementHandleManager::ActivateDepthTool(bool state) { Activate(Tool::Depth, state); }

bool ElementHandleManager::IsOnGUI(const Engine::Vector2& screenPosition, int layer) {
    const auto hits = Engine::UIRaycaster::RaycastAll(screenPosition);
    if (hits.empty()) return false;
    // One hit on the ignored layer decides for the whole point, even when other interface objects
    // lie there too. The default of -1 skips this test.
    if (layer >= 0)
        for (const Engine::RaycastResult& hit : hits)
            if (hit.layer == layer) return false;
    return true;
}

// The tool is static, so enabling a manager replaces whatever tool was active.
void ElementHandleManager::OnEnable() { SetActiveTool(startTool); }

void ElementHandleManager::Update() {
    if (Engine::Input::GetTouchCount() < 1 || activeTool == Tool::None) return;
    if (!IsOnGUI(Engine::Input::GetTouch(0).position, PlacementLayers::kIgnoreOnGUI)) return;
    // The order matters: with the active tool already None, a toggle reporting off through
    // Activate finds no match and cannot overwrite lastTool.
    lastTool = activeTool;
    ChangeTool(Tool::None);
    if (ToggleGroupExtended* group = tge.Get()) group->SetAllTogglesOff(true);
}

}  // namespace Configurator
