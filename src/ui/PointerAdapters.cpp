/*
 * Raises events from pointer, key, scroll and size input. The click and key watchers poll the
 * input state in Update, while an element's press arrives as a callback, and scrolling, proxy
 * clicks and highlights begin with a call from outside. For sizes, setters store a target and
 * Update raises the blended size once the factor has changed. Blinking is a chain of delayed calls
 * in which On and Off schedule each other until the count is reached.
 */
#include "ui/PointerAdapters.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Configurator {

using Engine::Input;

void OnClickHandler::Update() {
    // Without a rectangle a press raises neither event; it does not count as outside.
    if (!Input::GetPointerDown() || !rectTransform) return;
    if (rectTransform->ContainsScreenPoint(Input::GetPointerPosition())) onClickInside.Invoke();
    else onClickOutside.Invoke();
}

void PressHandler::OnPointerPress(const Engine::PointerEvent&) {
    if (!pressEnabled) return;
    switch (parameterType) {
        case ParameterType::String: stringEvent.Invoke(stringParameter); break;
        case ParameterType::Bool: boolEvent.Invoke(boolParameter); break;
        case ParameterType::Int: intEvent.Invoke(intParameter); break;
        case ParameterType::Float: floatEvent.Invoke(floatParameter); break;
        case ParameterType::SceneObject: sceneObjectEvent.Invoke(sceneObjectParameter.Get()); break;
    }
}

void ButtonProxy::Initialize(bool force) {
    if (!btn || force) btn = GetObject()->GetComponent<Engine::Button>();
}

void ButtonProxy::AutoClick() {
    Initialize(false);
    if (Engine::Button* button = btn.Get()) button->onClick.Invoke();
}

void EventOnKey::Update() {
    if (key != Engine::Key::None && Input::GetKeyDown(key)) onKeyDown.Invoke();
}

void ScrollviewController::ScrollHorizontally(float value) {
    auto* view = GetObject()->GetComponent<Engine::ScrollRect>();
    if (!view) return;
    Engine::Vector2 position = view->GetNormalizedPosition();
    position.x += value;
    // The events tell whether there is room left towards each end. From 0.9 a value of 0.2 gives
    // about 1.1, which is cut to 1: onMin gets true and onMax false.
    if (position.x >= 1.0f) {
        position.x = 1.0f;
        view->SetNormalizedPosition(position);
        onMin.Invoke(true);
        onMax.Invoke(false);
    } else if (position.x <= 0.0f) {
        position.x = 0.0f;
        view->SetNormalizedPosition(position);
        onMin.Invoke(false);
        onMax.Invoke(true);
    } else {
        view->SetNormalizedPosition(position);
        onMin.Invoke(true);
        onMax.Invoke(true);
    }
}

void Vector2Interpolator::Update() {
    // A changed target or minimal size alone raises nothing here; it shows with the next change of
    // the factor.
    if (interpolationFactor == lastInterpolationFactor) return;
    const float t = std::clamp(interpolationFactor, 0.0f, 1.0f);
    currentSize = minimalSize + (targetSize - minimalSize) * t;
    onNewSize.Invoke(currentSize);
    // The raw factor is kept, not the clamped t: with a factor of 1.5, storing 1 would make the
    // comparison above differ, and raise the event, on each update.
    lastInterpolationFactor = interpolationFactor;
}

void Vector2Interpolator::SetTargetX(float x) {
    const float width = Input::GetScreenWidth();
    // The limit applies to the magnitude and keeps the sign: on a screen 1920 wide, -3000 becomes
    // -1920.
    if (limitToScreenSize && std::fabs(x) > width) x = std::copysign(width, x);
    targetSize.x = x;
}

void Vector2Interpolator::SetTargetY(float y) {
    const float height = Input::GetScreenHeight();
    if (limitToScreenSize && std::fabs(y) > height) y = std::copysign(height, y);
    targetSize.y = y;
}

void Vector2Interpolator::SetTargetSize(const Engine::Vector2& vec) {
    Engine::Vector2 size = vec;
    if (limitToScreenSize) {
        size.x = std::min(size.x, Input::GetScreenWidth());
        size.y = std::min(size.y, Input::GetScreenHeight());
    }
    targetSize = size;
}

void SearchbarHandler::Start() {
    if (image) image->GetObject()->SetActive(false);
}

void SearchbarHandler::Highlight() {
    if (!text || text->text.empty()) return;
    shownHighlightBlinks = 0;
    // One chain of blinks at a time: a highlight during the blinking restarts the count.
    if (IsCallPending("on") || IsCallPending("off")) return;
    ScheduleCall("on", 0.5f, [this] { On(); });
}

void SearchbarHandler::On() {
    if (image) image->GetObject()->SetActive(true);
    ++shownHighlightBlinks;
    ScheduleCall("off", 0.5f, [this] { Off(); });
}

void SearchbarHandler::Off() {
    if (image) image->GetObject()->SetActive(false);
    // On counts before Off compares, so with highlightBlinks at 3 the third Off ends the chain. A
    // count of 0 still gives one blink, as the test comes after it.
    if (shownHighlightBlinks < highlightBlinks) ScheduleCall("on", 0.5f, [this] { On(); });
}

}  // namespace Configurator
