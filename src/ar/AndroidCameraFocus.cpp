#include "ar/AndroidCameraFocus.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/tracking/TrackingEngine.h"

namespace Quorvel::AR {

using Engine::Tracking::FocusMode;
using Engine::Tracking::TrackingEngine;

void AndroidCameraFocus::Start() {
    TrackingEngine* engine = TrackingEngine::Instance();
    if (!engine) return;
    const Engine::Ref<AndroidCameraFocus> self(this);
    engine->RegisterStartedCallback([self] {
        if (auto* s = self.Get()) s->SetContinuous();
    });
    engine->RegisterPausedCallback([self](bool paused) {
        if (auto* s = self.Get(); s && !paused) s->SetContinuous();
    });
}

void AndroidCameraFocus::SetContinuous() {
    TrackingEngine* engine = TrackingEngine::Instance();
    if (!engine) return;
    if (engine->SetFocusMode(FocusMode::ContinuousAuto)) return;
    Engine::Log::Info("Failed to set focus mode (unsupported mode).");
    if (!engine->SetFocusMode(FocusMode::TriggerAuto) && !reportedNoFocus_) {
        Engine::Log::Info("The camera has no focus control: focus is left to the camera");
        reportedNoFocus_ = true;
    }
}

void AndroidCameraFocus::Update() {
    TrackingEngine* engine = TrackingEngine::Instance();
    if (!engine) return;
    for (int i = 0; i < Engine::Input::GetTouchCount(); ++i)
        if (Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Began) engine->SetFocusMode(FocusMode::TriggerAuto);
}

void TestScript::Start() {
    if (TrackingEngine* engine = TrackingEngine::Instance())
        engine->RegisterStartedCallback([] {
            if (TrackingEngine* e = TrackingEngine::Instance())
                Engine::Log::Info("objectTracker: " + e->GetImageTracker().Describe());
        });
}

}  // namespace Quorvel::AR
