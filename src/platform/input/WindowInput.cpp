#include "platform/input/WindowInput.h"

#include <algorithm>

#include "platform/input/InputState.h"

namespace Engine {

void WindowInput::Push(const WindowEvent& event) {
    for (InputEvent& translated : Translate(event)) pending_.push_back(std::move(translated));
}

void WindowInput::Poll(InputState& state) {
    if (pump_) pump_();
    // Feeding may run code that pushes again; take the queue first.
    std::vector<InputEvent> events;
    events.swap(pending_);
    for (const InputEvent& event : events) state.Feed(event);
}

int WindowInput::FreeTouchId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; });
        if (!used) return id;
    }
}

void WindowInput::ReleaseEverything(std::vector<InputEvent>& out) {
    for (const auto& [finger, id] : fingers_)
        out.push_back(InputEvent::Touch(InputEventType::TouchCanceled, id, fingerPositions_[finger]));
    fingers_.clear();
    fingerPositions_.clear();
    if (buttonHeld_) out.push_back(InputEvent::PointerUp(mousePosition_));
    buttonHeld_ = false;
    for (Key key : keysHeld_) out.push_back(InputEvent::KeyChange(key, false));
    keysHeld_.clear();
}

std::vector<InputEvent> WindowInput::Translate(const WindowEvent& event) {
    std::vector<InputEvent> out;
    switch (event.type) {
        case WindowEventType::MouseButtonDown:
            mousePosition_ = event.position;
            if (event.button == MouseButton::Left && !buttonHeld_) {
                buttonHeld_ = true;
                out.push_back(InputEvent::PointerDown(event.position));
            }
            break;
        case WindowEventType::MouseButtonUp:
            mousePosition_ = event.position;
            if (event.button == MouseButton::Left && buttonHeld_) {
                buttonHeld_ = false;
                out.push_back(InputEvent::PointerUp(event.position));
            }
            break;
        case WindowEventType::MouseMoved:
            mousePosition_ = event.position;
            out.push_back(InputEvent::PointerMove(event.position));
            break;
        case WindowEventType::MouseWheel:
            out.push_back(InputEvent::Scroll(event.delta));
            break;
        case WindowEventType::FileDropped:
            out.push_back(InputEvent::FileDropped(event.text, event.position));
            break;
        case WindowEventType::FingerDown: {
            if (fingers_.count(event.fingerId)) break;
            const int id = FreeTouchId();
            fingers_[event.fingerId] = id;
            fingerPositions_[event.fingerId] = event.position;
            out.push_back(InputEvent::Touch(InputEventType::TouchBegan, id, event.position));
            break;
        }
        case WindowEventType::FingerMoved: {
            const auto found = fingers_.find(event.fingerId);
            if (found == fingers_.end()) break;
            fingerPositions_[event.fingerId] = event.position;
            out.push_back(InputEvent::Touch(InputEventType::TouchMoved, found->second, event.position));
            break;
        }
        case WindowEventType::FingerUp: {
            const auto found = fingers_.find(event.fingerId);
            if (found == fingers_.end()) break;
            out.push_back(InputEvent::Touch(InputEventType::TouchEnded, found->second, event.position));
            fingers_.erase(found);
            fingerPositions_.erase(event.fingerId);
            break;
        }
        case WindowEventType::KeyDown: {
            const Key key = static_cast<Key>(event.key);
            if (key == Key::None || event.repeat || std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end())
                break;
            keysHeld_.push_back(key);
            out.push_back(InputEvent::KeyChange(key, true));
            break;
        }
        case WindowEventType::KeyUp: {
            const Key key = static_cast<Key>(event.key);
            const auto held = std::find(keysHeld_.begin(), keysHeld_.end(), key);
            if (held == keysHeld_.end()) break;
            keysHeld_.erase(held);
            out.push_back(InputEvent::KeyChange(key, false));
            break;
        }
        case WindowEventType::TextInput:
            if (!event.text.empty()) out.push_back(InputEvent::TypedText(event.text));
            break;
        case WindowEventType::Resized:
            if (event.width > 0 && event.height > 0)
                out.push_back(InputEvent::ScreenSize(static_cast<float>(event.width), static_cast<float>(event.height), screenDpi));
            break;
        case WindowEventType::FocusLost:
            ReleaseEverything(out);
            break;
        case WindowEventType::Quit:
        case WindowEventType::FocusGained:
            break;
    }
    return out;
}

}  // namespace Engine
