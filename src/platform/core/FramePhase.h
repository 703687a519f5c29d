#pragma once
// Points of the frame at which the platform (input, fetch delivery, renderer, pointer store) plugs
// its own work into the Runtime without the core knowing it.
namespace Engine {

enum class FramePhase {
    Input = 0,         // first thing of the frame: the input state is read
    BeforeUpdate = 1,  // after input, before Start and Update: finished fetches are delivered
    Render = 2,        // after LateUpdate: the scene is drawn
    EndOfFrame = 3,    // after the end-of-frame routines, before deferred destruction
};

}  // namespace Engine
