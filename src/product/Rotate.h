#pragma once
// Turns its object about the vertical axis of its parent at a steady speed (100 degrees per
// second), from the rotation it had when it started; a turntable for a product on show.
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace Configuration {

class Rotate : public Engine::ComponentOf<Rotate> {
public:
    float degreesPerSecond = 100.0f;

    // The angle turned so far, in [0, 360).
    float Angle() const { return angle_; }
    // Puts the object back at its start rotation and starts again from there.
    void Restart();

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Quaternion start_;
    float angle_ = 0.0f;
    bool started_ = false;
};

}  // namespace Configuration
