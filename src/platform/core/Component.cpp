#include "platform/core/Component.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Runtime.h"
#include "platform/core/TimedCallQueue.h"

namespace Engine {

Component::Component(const Component& other)
    : Object(other), isLoggingEnabled(other.isLoggingEnabled), enabled_(other.enabled_) {}

Component::~Component() {
    if (Runtime* runtime = GetRuntime()) runtime->UnregisterComponent(this);
}

Runtime* Component::GetRuntime() const { return object_ ? object_->runtime_ : nullptr; }

void Component::Call(Component* component, void (Component::*operation)(), const char* what) {
    const Ref<Component> self(component);
    try {
        (component->*operation)();
        return;
    } catch (const std::exception& e) {
        Log::Error(Describe(self, what) + e.what());
    } catch (...) {
        Log::Error(Describe(self, what) + "unknown exception");
    }
}

std::string Component::Describe(const Ref<Component>& self, const char* what) {
    const std::string who = self && self->object_ ? self->object_->name : std::string("a destroyed component");
    return std::string("Exception in ") + what + " of " + who + ": ";
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncState();
}

bool Component::isActiveAndEnabled() const { return object_ && object_->activeInHierarchy_ && enabled_; }

bool Component::IsDestroyPending() const { return destroyPending_ || (object_ && object_->IsDestroyPending()); }

void Component::LogVerbose(std::string_view text) const {
    if (isLoggingEnabled || Log::IsDevelopmentBuild()) Log::Info(text);
}

void Component::SyncState() {
    Runtime* runtime = GetRuntime();
    if (!runtime || runtime->silent_ || destroying_ || object_->destroying_) return;
    const Ref<Component> self(this);
    if (object_->activeInHierarchy_ && !awoken_) {
        awoken_ = true;
        Call(this, &Component::Awake, "Awake");
        if (!self || destroying_) return;
    }
    const bool wanted = awoken_ && enabled_ && object_->activeInHierarchy_;
    if (wanted && !enabledCalled_) {
        enabledCalled_ = true;
        if (!started_) runtime->QueueStart(this);
        Call(this, &Component::OnEnable, "OnEnable");
    } else if (!wanted && enabledCalled_) {
        enabledCalled_ = false;
        Call(this, &Component::OnDisable, "OnDisable");
    }
}

void Component::Kill() { MarkDestroyed(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    Runtime* runtime = GetRuntime();
    if (!runtime || destroying_ || object_->destroying_) {
        Log::Warning("StartRoutine: the component is being destroyed; the routine was not started");
        return {};
    }
    if (!object_->activeInHierarchy_) {
        Log::Warning("StartRoutine: " + object_->name + " is inactive; the routine was not started");
        return {};
    }
    return runtime->routines_->Start(this, std::move(routine), runtime->frameCount_, runtime->time_);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Runtime* runtime = GetRuntime()) runtime->routines_->Stop(this, handle);
}

void Component::StopAllRoutines() {
    if (Runtime* runtime = GetRuntime()) runtime->routines_->StopAll(this, false);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    const Runtime* runtime = GetRuntime();
    return runtime && runtime->routines_->IsRunning(this, handle);
}

void Component::ScheduleCall(std::string key, float delaySeconds, std::function<void()> call) {
    Runtime* runtime = GetRuntime();
    if (!runtime || destroying_ || object_->destroying_) {
        Log::Warning("ScheduleCall: the component is being destroyed; \"" + key + "\" was not scheduled");
        return;
    }
    if (!call) {
        Log::Warning("ScheduleCall: no operation given for \"" + key + "\"");
        return;
    }
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0f ? delaySeconds : 0.0;
    runtime->calls_->Schedule(this, std::move(key), runtime->time_ + delay, std::move(call));
}

bool Component::IsCallPending(const std::string& key) const {
    const Runtime* runtime = GetRuntime();
    return runtime && runtime->calls_->IsPending(this, key);
}

void Component::CancelCall(const std::string& key) {
    if (Runtime* runtime = GetRuntime()) runtime->calls_->Cancel(this, key);
}

void Component::CancelAllCalls() {
    if (Runtime* runtime = GetRuntime()) runtime->calls_->CancelAll(this);
}

}  // namespace Engine
