#pragma once
// Small components that turn pointer presses, keys, scrolling and sizes into events for the
// screen wiring.
#include <cstdint>
#include <string>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Key.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandlers.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine

namespace Configurator {

// Whether each press of the primary button fell inside the rectangle or outside it.
class OnClickHandler : public Engine::ComponentOf<OnClickHandler> {
public:
    Engine::Ref<Engine::RectTransform> rectTransform;
    Quorvel::StandardEvents::BasicEvent onClickInside, onClickOutside;
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

protected:
    void Update() override;
};

// A press on its interface element raises the event of its parameter's type.
class PressHandler : public Engine::ComponentOf<PressHandler>, public Engine::IPointerPressHandler {
public:
    enum class ParameterType { String = 0, Bool = 1, Int = 2, Float = 3, SceneObject = 4 };
    bool pressEnabled = true;
    ParameterType parameterType = ParameterType::String;
    std::string stringParameter;
    bool boolParameter = false;
    std::int32_t intParameter = 0;
    float floatParameter = 0.0f;
    Engine::Ref<Engine::SceneObject> sceneObjectParameter;
    Quorvel::StandardEvents::StringEvent stringEvent;
    Quorvel::StandardEvents::BoolEvent boolEvent;
    Quorvel::StandardEvents::IntEvent intEvent;
    Quorvel::StandardEvents::FloatEvent floatEvent;
    Quorvel::StandardEvents::SceneObjectEvent sceneObjectEvent;

    void SetParameter(const std::string& para) { stringParameter = para; }
    void SetParameter(bool para) { boolParameter = para; }
    void SetParameter(std::int32_t para) { intParameter = para; }
    void SetParameter(float para) { floatParameter = para; }
    void SetParameter(Engine::SceneObject* para) { sceneObjectParameter = para; }
    void EnablePress(bool state) { pressEnabled = state; }
    void OnPointerPress(const Engine::PointerEvent& event) override;
};

// Clicks its button from the wiring, as a user would.
class ButtonProxy : public Engine::ComponentOf<ButtonProxy> {
public:
    Engine::Ref<Engine::Button> btn;
    void Initialize(bool force);
    void AutoClick();
};

// onKeyDown when the key went down this frame.
class EventOnKey : public Engine::ComponentOf<EventOnKey> {
public:
    Engine::Key key = Engine::Key::None;
    Quorvel::StandardEvents::BasicEvent onKeyDown;

protected:
    void Update() override;
};

// Scrolls its scroll view sideways and tells whether it is away from its start and its end.
class ScrollviewController : public Engine::ComponentOf<ScrollviewController> {
public:
    Quorvel::StandardEvents::BoolEvent onMin, onMax;
    void ScrollHorizontally(float value);
};

// A size between a minimal and a target one by an outside factor (0..1).
class Vector2Interpolator : public Engine::ComponentOf<Vector2Interpolator> {
public:
    Engine::Vector2 minimalSize, targetSize, currentSize;
    float interpolationFactor = 0.0f, lastInterpolationFactor = 0.0f;
    bool limitToScreenSize = false;
    Quorvel::StandardEvents::Vector2Event onNewSize;
    void SetTargetSize(const Engine::Vector2& vec);
    void SetTargetX(float x);
    void SetTargetY(float y);

protected:
    void OnEnable() override { onNewSize.Invoke(currentSize); }
    void Update() override;
};

// Blinks the highlight picture a number of times, half a second on and half off.
class SearchbarHandler : public Engine::ComponentOf<SearchbarHandler> {
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Text> text;
    std::int32_t highlightBlinks = 3;
    std::int32_t shownHighlightBlinks = 0;
    void Highlight();

protected:
    void Start() override;

private:
    void On();
    void Off();
};

}  // namespace Configurator
