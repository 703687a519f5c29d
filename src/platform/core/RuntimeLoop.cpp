// The desktop frame loop: the thread runs frames until a quit is asked for, sleeping out the rest of
// each frame's share of the target rate. The browser's loop is in web/.
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Runtime.h"

namespace Engine {

int Runtime::Run(int maxFrames, float targetFps) {
    using Clock = std::chrono::steady_clock;
    quitRequested_ = false;
    const bool paced = std::isfinite(targetFps) && targetFps > 0.0f;
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(paced ? 1.0 / targetFps : 0.0));
    int frames = 0;
    Clock::time_point previous = Clock::now();
    while (!quitRequested_ && (maxFrames <= 0 || frames < maxFrames)) {
        const Clock::time_point begin = Clock::now();
        const float deltaTime = frames == 0 ? (paced ? 1.0f / targetFps : 0.0f) : std::chrono::duration<float>(begin - previous).count();
        previous = begin;
        Step(deltaTime);
        ++frames;
        if (paced) std::this_thread::sleep_until(begin + frameLength);
    }
    return frames;
}

}  // namespace Engine
