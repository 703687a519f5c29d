#pragma once
// The input of the current frame: pointer, fingers, keys, typed text and the screen. A back end
// (a window, a script) calls BeginFrame once per frame and then Feed for each event of that frame;
// readers see the result until the next BeginFrame.
#include <string>
#include <vector>

#include "platform/core/Key.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace Engine {

class InputState {
public:
    // The first finger also drives the primary pointer (press, release, position), so that code
    // reading the pointer works on touch screens.
    bool simulatePointerWithTouches = true;

    InputState();

    // Clears what only lasts one frame: presses and releases, deltas, typed text, the frame's
    // events. Lifted fingers are dropped and the others become stationary.
    void BeginFrame();
    // Applies one event to the current frame.
    void Feed(const InputEvent& event);
    // Back to the start values (nothing held, default screen).
    void Reset();

    // Primary pointer.
    bool GetPointerDown() const { return pointerDown_; }
    bool GetPointerUp() const { return pointerUp_; }
    bool GetPointer() const { return pointerHeld_; }
    Vector2 GetPointerPosition() const { return pointerPosition_; }
    Vector2 GetPointerDelta() const { return pointerPosition_ - pointerFrameStart_; }
    // The mouse alone (no finger simulation).
    bool GetMouseDown() const { return mouseDown_; }
    bool GetMouseUp() const { return mouseUp_; }
    bool GetMouse() const { return mouseHeld_; }
    Vector2 GetMousePosition() const { return mousePosition_; }
    Vector2 GetScrollDelta() const { return scrollDelta_; }

    int GetTouchCount() const { return static_cast<int>(touches_.size()); }
    // The finger at `index` in the order they went down; a default Touch outside the range.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& GetTouches() const { return touches_; }

    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool GetKey(Key key) const;
    bool GetAnyKeyDown() const { return !keysDown_.empty(); }
    const std::string& GetInputString() const { return inputString_; }
    // The files dropped on the window this frame: path and screen point.
    struct DroppedFile {
        std::string path;
        Vector2 position;
    };
    const std::vector<DroppedFile>& GetDroppedFiles() const { return droppedFiles_; }

    float GetScreenWidth() const { return screenWidth_; }
    float GetScreenHeight() const { return screenHeight_; }
    float GetScreenDpi() const { return screenDpi_; }

    // Every event fed since BeginFrame, in order (a press and a release in one frame both show).
    const std::vector<InputEvent>& GetFrameEvents() const { return frameEvents_; }

private:
    void PointerPress(Vector2 at);
    void PointerRelease(Vector2 at);
    Touch* FindTouch(int id);
    static bool Contains(const std::vector<Key>& keys, Key key);

    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
    Vector2 pointerPosition_, pointerFrameStart_;
    bool mouseDown_ = false, mouseUp_ = false, mouseHeld_ = false;
    Vector2 mousePosition_;
    Vector2 scrollDelta_;
    std::vector<Touch> touches_;
    std::vector<Vector2> touchFrameStart_;
    int primaryFinger_ = -1;
    bool primaryFingerActive_ = false;
    std::vector<Key> keysDown_, keysUp_, keysHeld_;
    std::string inputString_;
    std::vector<DroppedFile> droppedFiles_;
    float screenWidth_ = 1920.0f, screenHeight_ = 1080.0f, screenDpi_ = 160.0f;
    std::vector<InputEvent> frameEvents_;
};

}  // namespace Engine
