#pragma once
// Which manipulation tool (move, turn, scale) the element handles offer while the site photo is
// being worked on. The tool is shared (static); a manager applies `startTool` when it becomes
// active. Tools are given by value, number or name (case does not matter); an unknown one is
// refused and changes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Configurator {

class ImportedPhotoManager : public Engine::ComponentOf<ImportedPhotoManager> {
public:
    enum class Tool : std::int32_t { None = 0, Rotation = 1, Translation = 2, Scale = 3 };

    static Tool activeTool;
    Tool startTool = Tool::None;

    void SetActiveTool(Tool tool);
    void SetActiveTool(int tool);
    void SetActiveTool(const std::string& tool);
    // The tool becomes active and the element handles refresh their gizmos.
    static void ChangeTool(Tool tool);
    static std::optional<Tool> ParseTool(std::string_view name);

    // For toggle buttons: true makes the tool active; false makes None active, but only when that
    // tool was the active one.
    void ActivateTranslateTool(bool state) { Activate(Tool::Translation, state); }
    void ActivateRotateTool(bool state) { Activate(Tool::Rotation, state); }
    void ActivateScaleTool(bool state) { Activate(Tool::Scale, state); }

protected:
    void OnEnable() override;

private:
    void Activate(Tool tool, bool state);
};

}  // namespace Configurator
