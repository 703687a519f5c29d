#include "PlacementTools.h"

#include <cmath>
#include <utility>

#include "Look.h"
#include "OrbitCamera.h"
#include "catalogue/ColorLink.h"
#include "menu/ToggleGroupExtended.h"
#include "placement/AnyObjectSpawner.h"
#include "placement/ElementHandle.h"
#include "placement/HandleTemplate.h"
#include "placement/InputData.h"
#include "placement/PlacementLayers.h"
#include "placement/RemoteElementHandle.h"
#include "placement/SnapGhostable.h"
#include "placement/SnapHandler.h"
#include "placement/SnapManager.h"
#include "placement/SnapPiece.h"
#include "placement/SnappableSpawner.h"
#include "placement/SnaploomScene.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/ui/Button.h"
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
constexpr float kToolWidth = 230.0f, kToolHeight = 56.0f, kToolSpacing = 8.0f;
const Color kGhost(0.55f, 0.72f, 0.95f, 1.0f);
const Color kGhostSnapped(0.35f, 0.85f, 0.40f, 1.0f);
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

// Bars on the right edge: the first ends just above the middle of the space between the title
// and the bottom bar, the second starts just below it.
constexpr float kBarsMiddle = -20.0f, kBarGap = 10.0f;

SceneObject* AddBar(SceneObject* canvas, const std::string& name, int entries, bool above) {
    SceneObject* bar = CreateObject(name, canvas);
    const float height = static_cast<float>(entries) * (kToolHeight + kToolSpacing) + kToolSpacing;
    const float y = kBarsMiddle + (above ? kBarGap / 2 : -kBarGap / 2);
    Place(bar, {1.0f, 0.5f}, {1.0f, above ? 0.0f : 1.0f}, {-24.0f, y}, {kToolWidth + 2.0f * kToolSpacing, height});
    bar->AddComponent<Image>()->color = Look::kBar;
    return bar;
}

// A tool bar entry: its background, the "On" highlight and the caption.
SceneObject* AddEntry(SceneObject* bar, const std::string& caption, int index, Image** highlight) {
    SceneObject* object = CreateObject(caption, bar);
    const float y = -kToolSpacing - static_cast<float>(index) * (kToolHeight + kToolSpacing);
    Place(object, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {kToolWidth, kToolHeight});
    auto* background = object->AddComponent<Image>();
    background->color = Look::kButton;
    object->AddComponent<ColorLink>()->uiColors = {{"bouton", ColorLink::UIType::Image, ColorLink::ColorField::color, Color::White()}};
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
    text->fontSize = 28.0f;
    text->color = Look::kButtonText;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    *highlight = onImage;
    return object;
}

Toggle* AddTool(SceneObject* bar, const std::string& caption, int index, ToggleGroupExtended* group) {
    Image* onImage = nullptr;
    SceneObject* object = AddEntry(bar, caption, index, &onImage);
    auto* toggle = object->AddComponent<Toggle>();
    // The toggle shows its highlight when it is switched on; it starts off.
    onImage->SetFadeAlpha(0.0f);
    toggle->graphic = Ref<Graphic>(onImage);
    toggle->SetIsOnWithoutNotify(false);
    if (group) toggle->SetGroup(group);
    return toggle;
}

Button* AddButton(SceneObject* bar, const std::string& caption, int index) {
    Image* onImage = nullptr;
    SceneObject* object = AddEntry(bar, caption, index, &onImage);
    onImage->GetObject()->SetActive(false);
    return object->AddComponent<Button>();
}

std::shared_ptr<Material> GhostMaterial(const char* name, const Color& color) {
    auto material = std::make_shared<Material>(name, Material::kStandardShader);
    material->SetColor(color);
    return material;
}

// Copies of the product are ghosts while they are placed: the root switches the colliders off,
// each renderer shows the ghost colours (plain, or snapped when a socket is found).
void PrepareGhosts(SceneObject& product) {
    static const std::vector<std::shared_ptr<Material>> plain{GhostMaterial("Ghost", kGhost)};
    static const std::vector<std::shared_ptr<Material>> snapped{GhostMaterial("Ghost snapped", kGhostSnapped)};
    if (!product.GetComponent<Snaploom::SnapGhostable>()) {
        auto* root = product.AddComponent<Snaploom::SnapGhostable>();
        root->ghostRecursively = false;
        root->materialsForPlainGhosts = plain;
        root->materialsForSnappedGhosts = snapped;
    }
    for (MeshRendererComponent* renderer : product.GetComponentsInChildren<MeshRendererComponent>(true)) {
        SceneObject* object = renderer->GetObject();
        if (object->GetComponent<Snaploom::SnapGhostable>()) continue;
        auto* ghost = object->AddComponent<Snaploom::SnapGhostable>();
        ghost->ghostRecursively = false;
        ghost->materialsForPlainGhosts.assign(renderer->GetSharedMaterials().size(), plain.front());
        ghost->materialsForSnappedGhosts.assign(renderer->GetSharedMaterials().size(), snapped.front());
    }
}

// The depth of the handle in front of the camera, where copies are carried.
float HandleDepth(const Configurator::ElementHandle& handle) {
    const Camera* camera = Camera::GetMain();
    const float depth = camera ? camera->WorldToScreenPoint(handle.GetObject()->GetPosition()).z : 0.0f;
    return std::isfinite(depth) && depth > 1.0f ? depth : 8.0f;
}

// Interface objects on "IgnoreOnGUI" do not switch the active tool off when tapped.
void KeepToolOnTap(SceneObject* object) {
    object->layer = Configurator::PlacementLayers::kIgnoreOnGUI;
    for (int i = 0; i < object->GetChildCount(); ++i) KeepToolOnTap(object->GetChild(i));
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
    handle->InitAnimator(handle->activeProduct.Get());
    // The product's piece, looked up again by the handle that carries it.
    Snaploom::SnapHandler::InitializeSnap(&product);
    PrepareGhosts(product);
    Snaploom::SnapHandler::SetMobileSnapElement(handle);
}

bool PlacementTools::Spawn() const {
    SceneObject* shown = handle ? handle->activeProduct.Get() : nullptr;
    Snaploom::SnapPiece* piece = shown ? shown->GetComponentInChildren<Snaploom::SnapPiece>(true) : nullptr;
    if (!spawner || !piece) return false;
    spawner->templateSnapPiece = piece;
    spawner->initialDistanceToSpawnAt = HandleDepth(*handle);
    return spawner->SpawnGhostToMouse();
}

bool PlacementTools::SpawnFree() const {
    SceneObject* shown = handle ? handle->activeProduct.Get() : nullptr;
    Snaploom::SnapPiece* piece = shown ? shown->GetComponentInChildren<Snaploom::SnapPiece>(true) : nullptr;
    if (!freeSpawner || !piece) return false;
    freeSpawner->templateSnapPiece = piece->GetObject();
    freeSpawner->distanceToSpawnAt = HandleDepth(*handle);
    return freeSpawner->SpawnToMouse();
}

void PlacementTools::SetSnap(bool on) const {
    if (snapManager) snapManager->SetSnapState(on);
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
        // The tools above the middle of the right edge, the snapping entries below them: the
        // tool group takes every toggle under its object, so snapping has a bar of its own.
        tools.toolBar = AddBar(wiring.canvas, "Tool bar", 4, true);
        tools.toolGroup = tools.toolBar->AddComponent<ToggleGroupExtended>();
        tools.toolGroup->autoGetToggles = false;
        tools.toolGroup->allowSwitchOff = true;
        tools.moveToggle = AddTool(tools.toolBar, "Déplacer", 0, tools.toolGroup);
        tools.rotateToggle = AddTool(tools.toolBar, "Tourner", 1, tools.toolGroup);
        tools.scaleToggle = AddTool(tools.toolBar, "Taille", 2, tools.toolGroup);
        tools.depthToggle = AddTool(tools.toolBar, "Profondeur", 3, tools.toolGroup);
        SceneObject* snapBar = AddBar(wiring.canvas, "Snap bar", 3, false);
        tools.snapToggle = AddTool(snapBar, Snaploom::SnapManager::kToggleLabel, 0, nullptr);
        tools.addButton = AddButton(snapBar, "Ajouter", 1);
        tools.copyButton = AddButton(snapBar, "Copie libre", 2);
        // Switching snapping or spawning leaves the active tool on.
        KeepToolOnTap(snapBar);
        tools.manager->tge = tools.toolGroup;
    }
    // Snapping: the search runs after the handles have moved; its messages stay out of the log.
    SceneObject* snapping = CreateObject("Snapping");
    snapping->AddComponent<Snaploom::SnaploomScene>()->showDebugMessages = false;
    snapping->AddComponent<Snaploom::SnapHandler>();
    tools.snapManager = snapping->AddComponent<Snaploom::SnapManager>();
    tools.snapManager->toggle = tools.snapToggle;
    tools.spawner = snapping->AddComponent<Snaploom::SnappableSpawner>();
    tools.spawner->groundLevel = tools.handle->groundLevel;
    tools.freeSpawner = snapping->AddComponent<Snaploom::AnyObjectSpawner>();
    managerObject->AddComponent<OrbitWhileNoTool>()->orbit = wiring.orbit;

    // Wiring.
    ElementHandleManager* manager = tools.manager;
    if (tools.moveToggle) {
        tools.moveToggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateTranslateTool(on); });
        tools.rotateToggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateRotateTool(on); });
        tools.scaleToggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateScaleTool(on); });
        tools.depthToggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateDepthTool(on); });
        Snaploom::SnapManager* snap = tools.snapManager;
        tools.snapToggle->onValueChanged.AddPersistentListener([snap](bool on) { snap->SetSnapState(on); });
    }
    if (tools.addButton) {
        const PlacementTools spawning = tools;
        tools.addButton->onClick.AddPersistentListener([spawning] { spawning.Spawn(); });
        tools.copyButton->onClick.AddPersistentListener([spawning] { spawning.SpawnFree(); });
    }
    if (wiring.content) tools.handle->SetActiveProduct(wiring.content);
    tools.handle->Select();
    return tools;
}

}  // namespace App
