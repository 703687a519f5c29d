#pragma once
// Holds the active placement tool for every handle. Tools are chosen by value, number or name
// (case-insensitive), or by the tool bar's toggles; the manager starts with `startTool`. A finger
// put down on the interface while a tool is active switches the tool off (remembering it in
// lastTool) and clears the tool toggles of `tge`, unless the touched interface object is on the
// "IgnoreOnGUI" layer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class ToggleGroupExtended;

namespace Configurator {

class ElementHandleManager : public Engine::ComponentOf<ElementHandleManager> {
public:
    enum class Tool : std::int32_t { None = 0, Rotation = 1, Translation = 2, Scale = 3, Depth = 4 };

    static Tool activeTool;
    static Tool lastTool;

    Tool startTool = Tool::None;
    Engine::Ref<ToggleGroupExtended> tge;

    void SetActiveTool(Tool tool);
    // Numbers outside the enumeration and unknown names log a warning and change nothing.
    void SetActiveTool(int tool);
    void SetActiveTool(const std::string& tool);
    static void ChangeTool(Tool tool);
    static const char* ToolName(Tool tool);
    static std::optional<Tool> ParseTool(std::string_view name);

    void ActivateTranslateTool(bool state);
    void ActivateRotateTool(bool state);
    void ActivateScaleTool(bool state);
    void ActivateDepthTool(bool state);

    // The interface lies under the point; interface objects on `layer` (when >= 0) make it false.
    static bool IsOnGUI(const Engine::Vector2& screenPosition, int layer = -1);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Activate(Tool tool, bool state);
};

}  // namespace Configurator
