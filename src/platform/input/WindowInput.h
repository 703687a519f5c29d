#pragma once
// The input source of a desktop window: the window's events (WindowEvent) become the input
// state's events. The left mouse button is the pointer; the wheel scrolls; fingers get small
// touch ids (0, 1, 2 ... the lowest free one when a finger goes down), whatever large numbers the
// window system gives them; a size change sets the screen. When the window loses the focus,
// everything held (fingers, the button, keys) is let go, so nothing stays stuck down. Repeated
// key presses of a held key are dropped (the key simply stays held).
//
//   auto input = std::make_shared<WindowInput>();
//   window->SetEventCallback([input](const WindowEvent& e) { input->Push(e); });
//   input->SetPump([&window] { window->PumpEvents(); });
//   Input::SetSource(input);
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/WindowEvent.h"
#include "platform/math/Vector2.h"

namespace Engine {

class WindowInput : public InputSource {
public:
    // Dots per inch reported with screen sizes.
    float screenDpi = 96.0f;

    // Called at the start of each Poll so that the window hands over its pending events.
    void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }
    // Queues the input events of one window event for the next Poll.
    void Push(const WindowEvent& event);
    // Runs the pump, then feeds every queued event in order.
    void Poll(InputState& state) override;

    // The input events one window event gives (in order), updating what is held.
    std::vector<InputEvent> Translate(const WindowEvent& event);

    int GetFingerCount() const { return static_cast<int>(fingers_.size()); }

private:
    int FreeTouchId() const;
    void ReleaseEverything(std::vector<InputEvent>& out);

    std::function<void()> pump_;
    std::vector<InputEvent> pending_;
    // Window finger id -> touch id, and where each finger was last.
    std::map<std::int64_t, int> fingers_;
    std::map<std::int64_t, Vector2> fingerPositions_;
    std::vector<Key> keysHeld_;
    bool buttonHeld_ = false;
    Vector2 mousePosition_;
};

}  // namespace Engine
