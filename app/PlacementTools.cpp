#include "PlacementTools.h"

#include <cmath>
#include <utility>

#include "Look.h"
#include "OrbitCamera.h"
#include "menu/ToggleGroupExtended.h"
#include "placement/ElementHandle.h"
#include "placement/HandleTemplate.h"
#include "placement/InputData.h"
#include "placement/RemoteElementHandle.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace App {

using namespace Engine;
using Configurator::ElementHandleManager;
using Tool = ElementHandleManager::Tool;

namespace {

// A gate's usual size, until the product's own box is known.
const Vector3 kDefaultProductSize(3.5f, 1.8f, 0.1f);
constexpr float kAnchorDepth = 4.0f;
constexpr float kToolWidth = 230.0f, kToolHeight = 76.0f, kToolSpacing = 14.0f;
const Color kToolOn(0.93f, 0.55f, 0.13f, 1.0f);

// Leaves the pointer to the handle while a tool is active.
class OrbitWhileNoTool : public ComponentOf<OrbitWhileNoTool> {
public:
    Ref<OrbitCamera> orbit;

protected:
    void Update() override {
        if (OrbitCamera* camera = orbit.Get()) camera->SetEnabled(ElementHandleManager::activeTool == Tool::None);
    }
};

RectTransform* Place(SceneObject* object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Toggle* AddTool(SceneObject* bar, const std::string& caption, int index, ToggleGroupExtended* group) {
    SceneObject* object = CreateObject(caption, bar);
    const float y = -kToolSpacing - static_cast<float>(index) * (kToolHeight + kToolSpacing);
    Place(object, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {kToolWidth, kToolHeight});
    auto* background = object->AddComponent<Image>();
    background->color = Look::kButton;
    SceneObject* on = CreateObject("On", object);
    auto* onRect = Place(on, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    onRect->anchorMax = {1, 1};
    auto* onImage = on->AddComponent<Image>();
    onImage->color = kToolOn;
    onImage->raycastTarget = false;
    SceneObject* label = CreateObject("Text", object);
    auto* labelRect = Place(label, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    labelRect->anchorMax = {1, 1};
    auto* text = label->AddComponent<Text>();
    text->text = caption;
    text->fontSize = 30.0f;
    text->color = Look::kButtonText;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    auto* toggle = object->AddComponent<Toggle>();
    toggle->graphic = Ref<Graphic>(onImage);
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(group);
    return toggle;
}

}  // namespace

std::optional<Tool> PlacementTools::ToolByWord(const std::string& word) {
    static const std::pair<const char*, Tool> kWords[] = {
        {"move", Tool::Translation}, {"rotate", Tool::Rotation}, {"scale", Tool::Scale}, {"depth", Tool::Depth}, {"none", Tool::None}};
    for (const auto& [name, tool] : kWords)
        if (word == name) return tool;
    return std::nullopt;
}

void PlacementTools::UseTool(Tool tool) const {
    Toggle* toggles[] = {nullptr, rotateToggle, moveToggle, scaleToggle, depthToggle};
    Toggle* chosen = toggles[static_cast<int>(tool)];
    if (chosen) chosen->SetIsOn(true);
    else if (toolGroup) toolGroup->SetAllTogglesOff(true);
    if (manager) manager->SetActiveTool(tool);
}

void PlacementTools::ProductShown(SceneObject& product) const {
    if (!handle) return;
    Vector3 size = kDefaultProductSize;
    if (const BoxCollider* box = product.GetComponent<BoxCollider>()) {
        const Vector3 scale = product.GetLossyScale();
        const Vector3 measured(std::fabs(box->size.x * scale.x), std::fabs(box->size.y * scale.y), std::fabs(box->size.z * scale.z));
        if (std::isfinite(measured.x) && std::isfinite(measured.y) && std::isfinite(measured.z) && measured.x > 0 && measured.y > 0)
            size = measured;
    }
    Configurator::HandleTemplate::FitGizmos(*handle, size);
}

PlacementTools PlacementTools::Build(const PlacementToolsWiring& wiring) {
    PlacementTools tools;
    Configurator::InputData::Ensure();
    tools.anchor = CreateObject("Placement");
    tools.anchor->SetPosition(Vector3(0, 0, -kAnchorDepth));
    tools.handle = Configurator::HandleTemplate::Build("ElementHandle", kDefaultProductSize, tools.anchor);
    tools.handle->GetObject()->SetLocalPosition(Vector3(0, 0, kAnchorDepth));
    tools.remote = Configurator::HandleTemplate::BuildRemote();
    // Left of the tool bar, above the bottom bar.
    tools.remote->viewportPosition = Vector3(0.74f, 0.32f, 3.0f);
    SceneObject* managerObject = CreateObject("ElementHandleManager");
    tools.manager = managerObject->AddComponent<ElementHandleManager>();

    if (wiring.canvas) {
        tools.toolBar = CreateObject("Tool bar", wiring.canvas);
        const float height = 4.0f * (kToolHeight + kToolSpacing) + kToolSpacing;
        Place(tools.toolBar, {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 60.0f}, {kToolWidth + 2.0f * kToolSpacing, height});
        tools.toolBar->AddComponent<Image>()->color = Look::kBar;
        tools.toolGroup = tools.toolBar->AddComponent<ToggleGroupExtended>();
        tools.toolGroup->autoGetToggles = false;
        tools.toolGroup->allowSwitchOff = true;
        tools.moveToggle = AddTool(tools.toolBar, "Déplacer", 0, tools.toolGroup);
        tools.rotateToggle = AddTool(tools.toolBar, "Tourner", 1, tools.toolGroup);
        tools.scaleToggle = AddTool(tools.toolBar, "Taille", 2, tools.toolGroup);
        tools.depthToggle = AddTool(tools.toolBar, "Profondeur", 3, tools.toolGroup);
        tools.manager->tge = tools.toolGroup;
    }
    managerObject->AddComponent<OrbitWhileNoTool>()->orbit = wiring.orbit;

    // Wiring.
    ElementHandleManager* manager = tools.manager;
    if (tools.moveToggle) {
        tools.moveToggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateTranslateTool(on); });
        tools.rotateToggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateRotateTool(on); });
        tools.scaleToggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateScaleTool(on); });
        tools.depthToggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateDepthTool(on); });
    }
    if (wiring.content) tools.handle->SetActiveProduct(wiring.content);
    tools.handle->Select();
    return tools;
}

}  // namespace App
