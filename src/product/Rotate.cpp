#include "product/Rotate.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"

namespace Configuration {

void Rotate::Start() {
    start_ = GetObject()->GetLocalRotation();
    angle_ = 0.0f;
    started_ = true;
}

void Rotate::Restart() {
    if (started_) GetObject()->SetLocalRotation(start_);
    Start();
}

void Rotate::Update() {
    if (!started_) Start();
    // Kept within one turn so that long runs lose no precision.
    angle_ = std::fmod(angle_ + degreesPerSecond * Engine::Time::deltaTime(), 360.0f);
    if (angle_ < 0.0f) angle_ += 360.0f;
    GetObject()->SetLocalRotation(Engine::Quaternion::AngleAxis(angle_, Engine::Vector3::up()) * start_);
}

}  // namespace Configuration
