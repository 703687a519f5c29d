#include "platform/input/InputState.h"

#include <algorithm>

namespace Engine {

InputState::InputState() = default;

void InputState::Reset() {
    const bool simulate = simulatePointerWithTouches;
    *this = InputState();
    simulatePointerWithTouches = simulate;
}

void InputState::BeginFrame() {
    pointerDown_ = pointerUp_ = false;
    mouseDown_ = mouseUp_ = false;
    pointerFrameStart_ = pointerPosition_;
    scrollDelta_ = {};
    keysDown_.clear();
    keysUp_.clear();
    inputString_.clear();
    droppedFiles_.clear();
    frameEvents_.clear();
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    touchFrameStart_.clear();
    for (const Touch& touch : touches_) touchFrameStart_.push_back(touch.position);
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= GetTouchCount()) return {};
    return touches_[static_cast<std::size_t>(index)];
}

bool InputState::Contains(const std::vector<Key>& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool InputState::GetKeyDown(Key key) const { return Contains(keysDown_, key); }
bool InputState::GetKeyUp(Key key) const { return Contains(keysUp_, key); }
bool InputState::GetKey(Key key) const { return Contains(keysHeld_, key); }

Touch* InputState::FindTouch(int id) {
    for (Touch& touch : touches_)
        if (touch.fingerId == id && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            return &touch;
    return nullptr;
}

void InputState::PointerPress(Vector2 at) {
    pointerPosition_ = at;
    pointerDown_ = true;
    pointerHeld_ = true;
}

void InputState::PointerRelease(Vector2 at) {
    pointerPosition_ = at;
    pointerUp_ = true;
    pointerHeld_ = false;
}

void InputState::Feed(const InputEvent& event) {
    frameEvents_.push_back(event);
    switch (event.type) {
        case InputEventType::PointerDown:
            mousePosition_ = event.position;
            mouseDown_ = true;
            mouseHeld_ = true;
            PointerPress(event.position);
            break;
        case InputEventType::PointerUp:
            mousePosition_ = event.position;
            mouseUp_ = true;
            mouseHeld_ = false;
            PointerRelease(event.position);
            break;
        case InputEventType::PointerMove:
            mousePosition_ = event.position;
            pointerPosition_ = event.position;
            break;
        case InputEventType::Scroll:
            scrollDelta_ += event.delta;
            break;
        case InputEventType::TouchBegan: {
            if (FindTouch(event.touchId)) break;  // a finger already down cannot go down again
            touches_.push_back({event.touchId, event.position, {}, TouchPhase::Began});
            touchFrameStart_.push_back(event.position);
            if (simulatePointerWithTouches && !primaryFingerActive_) {
                primaryFinger_ = event.touchId;
                primaryFingerActive_ = true;
                pointerFrameStart_ = event.position;
                PointerPress(event.position);
            }
            break;
        }
        case InputEventType::TouchMoved:
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled: {
            Touch* touch = FindTouch(event.touchId);
            if (!touch) break;
            const auto index = static_cast<std::size_t>(touch - touches_.data());
            touch->position = event.position;
            touch->deltaPosition = event.position - touchFrameStart_[index];
            if (event.type == InputEventType::TouchMoved) {
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            } else {
                touch->phase = event.type == InputEventType::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            if (simulatePointerWithTouches && primaryFingerActive_ && primaryFinger_ == event.touchId) {
                if (event.type == InputEventType::TouchMoved) {
                    pointerPosition_ = event.position;
                } else {
                    PointerRelease(event.position);
                    primaryFingerActive_ = false;
                }
            }
            break;
        }
        case InputEventType::KeyDown:
            if (!Contains(keysHeld_, event.key)) {
                keysHeld_.push_back(event.key);
                keysDown_.push_back(event.key);
            }
            break;
        case InputEventType::KeyUp:
            if (Contains(keysHeld_, event.key)) {
                std::erase(keysHeld_, event.key);
                keysUp_.push_back(event.key);
            }
            break;
        case InputEventType::FileDropped:
            droppedFiles_.push_back({event.text, event.position});
            break;
        case InputEventType::Text:
            inputString_ += event.text;
            break;
        case InputEventType::Screen:
            screenWidth_ = event.position.x;
            screenHeight_ = event.position.y;
            if (event.dpi > 0.0f) screenDpi_ = event.dpi;
            break;
    }
}

}  // namespace Engine
