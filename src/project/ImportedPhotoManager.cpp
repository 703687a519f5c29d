/*
 * Holds one manipulation tool shared by all managers. Each setter checks or converts its input and
 * ends in ChangeTool, which stores the tool before asking ElementHandle to update the gizmos.
 * Enabling a manager applies its start tool, replacing whatever was active.
 */
#include "project/ImportedPhotoManager.h"

#include <algorithm>
#include <cctype>

#include "placement/ElementHandle.h"
#include "platform/core/Log.h"

namespace Configurator {

ImportedPhotoManager::Tool ImportedPhotoManager::activeTool = ImportedPhotoManager::Tool::None;

std::optional<ImportedPhotoManager::Tool> ImportedPhotoManager::ParseTool(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the
    // unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "none") return Tool::None;
    if (lower == "rotation") return Tool::Rotation;
    if (lower == "translation") return Tool::Translation;
    if (lower == "scale") return Tool::Scale;
    return std::nullopt;
}

void ImportedPhotoManager::ChangeTool(Tool tool) {
    activeTool = tool;
    ElementHandle::HandleGizmoUpdate();
}

void ImportedPhotoManager::SetActiveTool(Tool tool) { ChangeTool(tool); }

void ImportedPhotoManager::SetActiveTool(int tool) {
    // The range check relies on Scale being the last enumerator and on the values running from 0
    // without gaps.
    if (tool < 0 || tool > static_cast<int>(Tool::Scale)) {
        Engine::Log::Warning("Unknown photo tool " + std::to_string(tool));
        return;
    }
    ChangeTool(static_cast<Tool>(tool));
}

void ImportedPhotoManager::SetActiveTool(const std::string& tool) {
    const auto parsed = ParseTool(tool);
    if (!parsed) {
        Engine::Log::Warning("Unknown photo tool " + tool);
        return;
    }
    ChangeTool(*parsed);
}

void ImportedPhotoManager::Activate(Tool tool, bool state) {
    if (state) ChangeTool(tool);
    else if (activeTool == tool) ChangeTool(Tool::None);
}

void ImportedPhotoManager::OnEnable() { ChangeTool(startTool); }

}  // namespace Configurator
