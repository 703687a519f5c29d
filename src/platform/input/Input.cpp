#include "platform/input/Input.h"

#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"

namespace Engine {

namespace {
struct Globals {
    InputState state;
    std::shared_ptr<InputSource> source;
};

Globals& G() {
    static Globals globals;
    return globals;
}

const bool registered = StaticState::Register([] {
    G().state.Reset();
    G().state.simulatePointerWithTouches = true;
    G().source.reset();
});
}  // namespace

InputState& Input::State() { return G().state; }
void Input::SetSource(std::shared_ptr<InputSource> source) { G().source = std::move(source); }
std::shared_ptr<InputSource> Input::GetSource() { return G().source; }

void Input::Update() {
    (void)registered;
    G().state.BeginFrame();
    if (G().source) G().source->Poll(G().state);
}

int Input::Install(Runtime& runtime) {
    return runtime.AddFrameHook(FramePhase::Input, [] { Input::Update(); });
}

bool Input::GetPointerDown() { return G().state.GetPointerDown(); }
bool Input::GetPointerUp() { return G().state.GetPointerUp(); }
bool Input::GetPointer() { return G().state.GetPointer(); }
Vector2 Input::GetPointerPosition() { return G().state.GetPointerPosition(); }
Vector2 Input::GetPointerDelta() { return G().state.GetPointerDelta(); }
Vector2 Input::GetScrollDelta() { return G().state.GetScrollDelta(); }
int Input::GetTouchCount() { return G().state.GetTouchCount(); }
Touch Input::GetTouch(int index) { return G().state.GetTouch(index); }
bool Input::GetKeyDown(Key key) { return G().state.GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return G().state.GetKeyUp(key); }
bool Input::GetKey(Key key) { return G().state.GetKey(key); }
const std::string& Input::GetInputString() { return G().state.GetInputString(); }
float Input::GetScreenWidth() { return G().state.GetScreenWidth(); }
float Input::GetScreenHeight() { return G().state.GetScreenHeight(); }
float Input::GetScreenDpi() { return G().state.GetScreenDpi(); }
const std::vector<InputEvent>& Input::GetFrameEvents() { return G().state.GetFrameEvents(); }

}  // namespace Engine
