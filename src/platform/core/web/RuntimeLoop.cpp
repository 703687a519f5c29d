// The browser's frame loop: one frame per animation frame of the page, which the browser paces to
// the display. Control must go back to the page between frames; the build's asyncify transform
// lets this loop wait for the next animation frame in place, so that the caller's locals and the
// code after Run stay as on the desktop.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PageMessages.h"
#include "platform/core/Runtime.h"

namespace Engine {

namespace {

// Gives control back to the page until its next animation frame (imported by name through the
// link's ASYNCIFY_IMPORTS).
EM_JS(void, quorvel_wait_for_animation_frame, (), {
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

}  // namespace

int Runtime::Run(int maxFrames, float) {
    quitRequested_ = false;
    int frames = 0;
    double previousMs = emscripten_get_now();
    double workMs = 0.0;  // time spent in frames, without the waits for the page
    while (!quitRequested_ && (maxFrames <= 0 || frames < maxFrames)) {
        const double nowMs = emscripten_get_now();
        const float deltaTime = frames == 0 ? 1.0f / 60.0f : static_cast<float>((nowMs - previousMs) / 1000.0);
        previousMs = nowMs;
        // What the page sent while the loop waited (a drop of files) arrives before the frame.
        PageMessages::DeliverPending();
        Step(deltaTime);
        workMs += emscripten_get_now() - nowMs;
        ++frames;
        // The page's clock starts with its navigation: the first frame's time is what a visitor waits.
        if (frames == 1) Log::Info("First frame drawn " + Milliseconds(emscripten_get_now()) + " after the page was opened");
        quorvel_wait_for_animation_frame();
    }
    if (frames > 0) Log::Info("Frame loop: " + std::to_string(frames) + " frames, " + Milliseconds(workMs / frames) + " of work per frame");
    return frames;
}

}  // namespace Engine
