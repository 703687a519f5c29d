#pragma once
// Keeps the camera focusing: continuous auto-focus once the tracking engine has started and on
// each resume, triggered auto-focus where continuous is not supported, and one focus per new
// touch. A camera without any focus control (a video file, most desktop webcams) is left as it is,
// with a log line.
#include "platform/core/Component.h"

namespace Quorvel::AR {

class AndroidCameraFocus : public Engine::ComponentOf<AndroidCameraFocus> {
protected:
    void Start() override;
    void Update() override;

private:
    void SetContinuous();
    bool reportedNoFocus_ = false;
};

// Logs the image tracker once the engine has started.
class TestScript : public Engine::ComponentOf<TestScript> {
protected:
    void Start() override;
};

}  // namespace Quorvel::AR
