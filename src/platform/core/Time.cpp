#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

namespace Engine {

float Time::time() {
    const Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetTime() : 0.0f;
}

float Time::deltaTime() {
    const Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetDeltaTime() : 0.0f;
}

int Time::frameCount() {
    const Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetFrameCount() : 0;
}

float Time::realtimeSinceStartup() {
    const Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetRealtimeSinceStartup() : 0.0f;
}

}  // namespace Engine
