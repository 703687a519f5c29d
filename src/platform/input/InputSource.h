#pragma once
// Where the events of a frame come from: a window back end, or a script in tests and headless
// runs. Poll is called once per frame, right after the state began the frame, and feeds the
// frame's events into the state.
namespace Engine {

class InputState;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputState& state) = 0;
};

}  // namespace Engine
