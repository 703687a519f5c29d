#include "platform/input/ScriptedInput.h"

#include "platform/input/InputState.h"

namespace Engine {

ScriptedInput& ScriptedInput::Queue(const InputEvent& event) {
    open_.push_back(event);
    return *this;
}

ScriptedInput& ScriptedInput::NextFrame() {
    closed_.push_back(std::move(open_));
    open_.clear();
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int count) {
    if (!open_.empty()) NextFrame();
    for (int i = 0; i < count; ++i) closed_.emplace_back();
    return *this;
}

int ScriptedInput::PendingFrames() const {
    return static_cast<int>(closed_.size()) + (open_.empty() ? 0 : 1);
}

void ScriptedInput::Poll(InputState& state) {
    for (const InputEvent& event : TakeBatch()) state.Feed(event);
}

std::vector<InputEvent> ScriptedInput::TakeBatch() {
    std::vector<InputEvent> batch;
    if (!closed_.empty()) {
        batch = std::move(closed_.front());
        closed_.pop_front();
    } else {
        // The batch being written is played when nothing closed is waiting before it.
        batch = std::move(open_);
        open_.clear();
    }
    return batch;
}

}  // namespace Engine
