#include "project/BackgroundEditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "project/ElementManager.h"
#include "project/ProjectManager.h"

namespace Configurator {

BackgroundEditor* BackgroundEditor::instance = nullptr;

float TwoFingerAngle(const Engine::Vector2& baseAxis, const Engine::Vector2& curAxis) {
    const float baseLength = baseAxis.Magnitude();
    const float curLength = curAxis.Magnitude();
    if (baseLength <= 0.0f || curLength <= 0.0f) return 0.0f;
    const float cosine = std::clamp((baseAxis.x * curAxis.x + baseAxis.y * curAxis.y) / (baseLength * curLength), -1.0f, 1.0f);
    float angle = std::acos(cosine) * 57.29578f;
    // The sign is that of the polar angle of the change of the axis (zero counts as positive),
    // turned round unless both axes point to the right.
    const Engine::Vector2 change = curAxis - baseAxis;
    if (std::atan2(change.y, change.x) < 0.0f) angle = -angle;
    if (!(curAxis.x > 0.0f && baseAxis.x > 0.0f)) angle = -angle;
    return angle;
}

void BackgroundEditor::Start() {
    instance = this;
    rect_ = GetObject()->GetComponent<Engine::RectTransform>();
    ShowIcons(false, false);
}

void BackgroundEditor::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BackgroundEditor::SetEnabled(bool enabled) {
    isEnabled_ = enabled;
    if (!enabled) ShowIcons(false, false);
}

void BackgroundEditor::ShowIcons(bool translate, bool rotateScale) {
    if (Engine::SceneObject* icon = translateIcon.Get()) icon->SetActive(translate);
    if (Engine::SceneObject* icon = rotateScaleIcon.Get()) icon->SetActive(rotateScale);
}

float BackgroundEditor::ReferenceShare() const {
    const Engine::SceneObject* parent = GetObject()->GetParent();
    if (!parent || parent->GetChildCount() == 0) return 1.0f;
    const auto* reference = parent->GetChild(0)->GetComponent<Engine::RectTransform>();
    const float width = reference ? reference->GetRect().width : 0.0f;
    return width > 0.0f ? Engine::Input::GetScreenWidth() / width : 1.0f;
}

void BackgroundEditor::DragBy(const Engine::Vector2& screenDelta) {
    if (!rect_) return;
    rect_->anchoredPosition = rect_->anchoredPosition + screenDelta * (kMoveFactor * ReferenceShare());
}

void BackgroundEditor::ScaleBy(float factor) {
    Engine::SceneObject* object = GetObject();
    const Engine::Vector3 scale = object->GetLocalScale();
    object->SetLocalScale(Engine::Vector3(std::clamp(scale.x * factor, kMinScale, kMaxScale),
                                          std::clamp(scale.y * factor, kMinScale, kMaxScale), 0.0f));
}

void BackgroundEditor::TurnBy(float degrees) {
    Engine::SceneObject* object = GetObject();
    object->SetLocalRotation(object->GetLocalRotation() * Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void BackgroundEditor::TwoTouches(const Engine::Vector2& first, const Engine::Vector2& second, bool secondJustBegan) {
    curAxis = second - first;
    if (!secondJustBegan && baseAxis.Magnitude() > 0.0f) {
        ScaleBy(curAxis.Magnitude() / baseAxis.Magnitude());
        TurnBy(TwoFingerAngle(baseAxis, curAxis));
    }
    baseAxis = curAxis;
}

void BackgroundEditor::Update() {
    if (!isEnabled_ || !rect_) return;
    // A press on a button (the one that ends the photo's editing, say) moves nothing.
    if (Engine::Input::GetPointerDown()) {
        const Engine::EventSystem* events = Engine::EventSystem::current.Get();
        overInterface_ = events && events->IsPointerOverUI(Engine::Input::GetPointerPosition());
    }
    if (overInterface_) {
        if (!Engine::Input::GetPointer()) overInterface_ = false;
        return;
    }
    const int touches = Engine::Input::GetTouchCount();
    if (touches == 1) {
        ShowIcons(true, false);
        DragBy(Engine::Input::GetTouch(0).deltaPosition);
        return;
    }
    if (touches == 2) {
        ShowIcons(false, true);
        const Engine::Touch a = Engine::Input::GetTouch(0);
        const Engine::Touch b = Engine::Input::GetTouch(1);
        TwoTouches(a.position, b.position, b.phase == Engine::TouchPhase::Began);
        return;
    }
    ShowIcons(false, false);
    if (touches > 2) return;
    // The mouse: a left drag moves, with Shift held it turns; the wheel scales.
    if (Engine::Input::GetPointer() && !Engine::Input::GetPointerDown()) {
        const Engine::Vector2 delta = Engine::Input::GetPointerDelta();
        if (Engine::Input::GetKey(Engine::Key::Shift)) {
            ShowIcons(false, true);
            TurnBy(delta.x * kMouseTurn);
        } else {
            ShowIcons(true, false);
            DragBy(delta);
        }
    }
    const Engine::Vector2 wheel = Engine::Input::GetScrollDelta();
    if (wheel.y != 0.0f) ScaleBy(std::pow(1.0f + kWheelStep, wheel.y));
}

SceneData BackgroundEditor::CurrentPlacement() const {
    SceneData data;
    const Engine::SceneObject* object = GetObject();
    const Engine::Vector2 position = rect_ ? rect_->anchoredPosition : Engine::Vector2();
    data.Set(Engine::Vector3(position.x, position.y, 0.0f), object->GetLocalRotation().GetEulerAngles(), object->GetLocalScale(), true);
    return data;
}

void BackgroundEditor::ApplyPlacement(const SceneData& placement) {
    if (!rect_) return;
    rect_->anchoredPosition = Engine::Vector2(placement.pos.x, placement.pos.y);
    GetObject()->SetLocalRotation(Engine::Quaternion::Euler(placement.rot));
    GetObject()->SetLocalScale(placement.scale);
}

void BackgroundEditor::Save() {
    Engine::Log::Info("Retrieving background data");
    if (ElementManager* elements = ElementManager::instance) elements->savedElements.bgData = CurrentPlacement();
    const std::shared_ptr<Engine::Sprite> photo = GetPhoto();
    ProjectManager* projects = ProjectManager::instance;
    if (!photo || !projects) return;
    const bool stored = storedPhoto_.lock() == photo && storedProject_ == projects->activeProject &&
                        std::filesystem::is_regular_file(std::filesystem::path(ProjectManager::ProjectFolder(projects->activeProject)) /
                                                         ProjectManager::kBackgroundFileName);
    if (stored) return;
    if (projects->SaveAsBackground(photo)) {
        storedPhoto_ = photo;
        storedProject_ = projects->activeProject;
    }
}

void BackgroundEditor::Load() {
    if (!GetObject()->activeInHierarchy()) return;
    // The photo shown now is the one the opened project's file holds.
    if (ProjectManager* projects = ProjectManager::instance; projects && GetPhoto() && GetPhoto() == projects->lastSprite) {
        storedPhoto_ = GetPhoto();
        storedProject_ = projects->activeProject;
    }
    Engine::Log::Info(GetObject()->name + " - Applying project saved background data");
    if (!rect_) {
        ScheduleCall("Load", 0.5f, [this] { Load(); });
        return;
    }
    const ElementManager* elements = ElementManager::instance;
    if (elements && elements->savedElements.bgData) {
        ApplyPlacement(*elements->savedElements.bgData);
        return;
    }
    Engine::Log::Info("No project background data found - reset to default settings");
    Reset();
}

void BackgroundEditor::Reset() {
    if (!rect_) return;
    SceneData placement;
    placement.scale = Engine::Vector3(kDefaultScale, kDefaultScale, kDefaultScale);
    ApplyPlacement(placement);
}

std::shared_ptr<Engine::Sprite> BackgroundEditor::GetPhoto() const {
    const auto* image = GetObject()->GetComponent<Engine::Image>();
    return image ? image->sprite : nullptr;
}

void BackgroundEditor::SetPhoto(std::shared_ptr<Engine::Sprite> photo) {
    auto* image = GetObject()->GetComponent<Engine::Image>();
    if (!image) image = GetObject()->AddComponent<Engine::Image>();
    image->sprite = std::move(photo);
}

}  // namespace Configurator
