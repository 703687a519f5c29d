#pragma once
// An input source that plays queued events back, one batch per frame. Events queued with the
// helpers go into the batch being written; NextFrame() closes it, so the following events come
// one frame later. A frame with no batch left gets no events (fingers and buttons stay held).
//
//   input.Press({100, 200}); input.NextFrame(); input.Release({100, 200});
//   runtime.Step(dt);  // the press
//   runtime.Step(dt);  // the release
#include <deque>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"

namespace Engine {

class ScriptedInput : public InputSource {
public:
    void Poll(InputState& state) override;
    // The batch Poll would play next, taken out (for players that hand it on elsewhere).
    std::vector<InputEvent> TakeBatch();

    // Adds an event to the batch being written.
    ScriptedInput& Queue(const InputEvent& event);
    // Closes the batch being written; what follows is played one frame later.
    ScriptedInput& NextFrame();
    // Closes the batch being written (when it holds events), then `count` frames without events.
    ScriptedInput& Wait(int count);

    ScriptedInput& Press(Vector2 at) { return Queue(InputEvent::PointerDown(at)); }
    ScriptedInput& Move(Vector2 to) { return Queue(InputEvent::PointerMove(to)); }
    ScriptedInput& Release(Vector2 at) { return Queue(InputEvent::PointerUp(at)); }
    // Press in this batch, release in the next one.
    ScriptedInput& Click(Vector2 at) { return Press(at).NextFrame().Release(at); }
    ScriptedInput& Scroll(Vector2 by) { return Queue(InputEvent::Scroll(by)); }
    ScriptedInput& TouchBegan(int id, Vector2 at) { return Queue(InputEvent::Touch(InputEventType::TouchBegan, id, at)); }
    ScriptedInput& TouchMoved(int id, Vector2 to) { return Queue(InputEvent::Touch(InputEventType::TouchMoved, id, to)); }
    ScriptedInput& TouchEnded(int id, Vector2 at) { return Queue(InputEvent::Touch(InputEventType::TouchEnded, id, at)); }
    ScriptedInput& TouchCanceled(int id, Vector2 at) { return Queue(InputEvent::Touch(InputEventType::TouchCanceled, id, at)); }
    // Finger down in this batch, up in the next one.
    ScriptedInput& Tap(int id, Vector2 at) { return TouchBegan(id, at).NextFrame().TouchEnded(id, at); }
    ScriptedInput& KeyDown(Key key) { return Queue(InputEvent::KeyChange(key, true)); }
    ScriptedInput& KeyUp(Key key) { return Queue(InputEvent::KeyChange(key, false)); }
    // Key down and up in the same batch.
    ScriptedInput& KeyStroke(Key key) { return KeyDown(key).KeyUp(key); }
    ScriptedInput& Text(std::string typed) { return Queue(InputEvent::TypedText(std::move(typed))); }
    ScriptedInput& Screen(float width, float height, float dpi) { return Queue(InputEvent::ScreenSize(width, height, dpi)); }

    // Batches not played yet (the one being written counts when it holds events).
    int PendingFrames() const;
    bool IsIdle() const { return PendingFrames() == 0; }

private:
    std::deque<std::vector<InputEvent>> closed_;
    std::vector<InputEvent> open_;
};

}  // namespace Engine
