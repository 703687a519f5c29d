#pragma once
// The input of the current frame, for everyone to read. One InputState holds it; a source
// (window back end or script) feeds it once per frame through Update(), which the Runtime's input
// phase calls once Install() has hooked it in.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Key.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace Engine {

class InputState;
class InputSource;
class Runtime;
struct InputEvent;

class Input {
public:
    static InputState& State();

    // The source played each frame; none means the frame has no events of its own (a back end
    // may still Feed the state directly).
    static void SetSource(std::shared_ptr<InputSource> source);
    static std::shared_ptr<InputSource> GetSource();
    // Begins the state's frame and polls the source. Called once per frame.
    static void Update();
    // Hooks Update() into the runtime's input phase; call it once per runtime. Returns the hook's
    // id (Runtime::RemoveFrameHook).
    static int Install(Runtime& runtime);

    static bool GetPointerDown();
    static bool GetPointerUp();
    static bool GetPointer();
    static Vector2 GetPointerPosition();
    static Vector2 GetPointerDelta();
    static Vector2 GetScrollDelta();

    static int GetTouchCount();
    static Touch GetTouch(int index);

    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    static const std::string& GetInputString();

    static float GetScreenWidth();
    static float GetScreenHeight();
    static float GetScreenDpi();

    static const std::vector<InputEvent>& GetFrameEvents();
};

}  // namespace Engine
