#pragma once
// The clock of Runtime::Current(): frame time (constant within a frame), the last frame's length
// and the number of frames run. All read 0 when no Runtime exists.
namespace Engine {

class Time {
public:
    static float time();
    static float deltaTime();
    static int frameCount();
    // Real seconds since the current Runtime was made (not the fake clock of Step).
    static float realtimeSinceStartup();
};

}  // namespace Engine
