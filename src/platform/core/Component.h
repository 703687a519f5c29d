#pragma once
// Base of every scene component. The Runtime calls the lifecycle operations:
//   Awake      once, when the object is first active in the hierarchy (at once for an active object)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, in the frame after it was first enabled (or this frame, when enabled before
//              the frame's start phase), before its first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (deactivation, disabling, destruction)
//   OnDestroy  once, when it is destroyed, if it was ever awake
// Concrete components derive through ComponentOf<Derived> so that Instantiate can copy them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/CloneMap.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class SceneObject;
class Runtime;

class Component : public Object {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    // The object the component is on; nullptr only while it is being built.
    SceneObject* GetObject() const { return object_; }
    // First component of type T on the same object.
    template <class T>
    T* GetComponent() const;

    bool IsEnabled() const { return enabled_; }
    // Enabling or disabling on its own calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    // The object is active in the hierarchy and the component is enabled.
    bool isActiveAndEnabled() const;
    // Destroy() was called on the component or on its object (or an ancestor) and the frame has not
    // ended yet. Such a component gets no more Update, LateUpdate, routine steps or timed calls.
    bool IsDestroyPending() const;

    // Verbose lines: written (as info) when isLoggingEnabled or in development builds.
    bool isLoggingEnabled = false;
    void LogVerbose(std::string_view text) const;

    // Routines run until they end, the component is destroyed or its object deactivated;
    // disabling the component does not stop them. A routine cannot start on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Runs `call` once, in the first frame whose time reaches now + delaySeconds. Several calls may
    // wait under one key; CancelCall(key) cancels all of them. Calls of a destroyed component never run.
    void ScheduleCall(std::string key, float delaySeconds, std::function<void()> call);
    bool IsCallPending(const std::string& key) const;
    void CancelCall(const std::string& key);
    void CancelAllCalls();

    // A new component of the same type and settings, not attached to any object (ComponentOf
    // implements it with the copy constructor). Returns nullptr for components that cannot be copied.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After Instantiate has copied a whole hierarchy: rewrite handles that point into the original
    // hierarchy so they point at the copies (map.Remap(field) for each Ref field).
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

protected:
    Component() = default;
    // Copies the settings (enabled, isLoggingEnabled, name); the copy starts a fresh life.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Runtime;

    Runtime* GetRuntime() const;
    // Runs one lifecycle operation; an exception is logged and goes no further.
    static void Call(Component* component, void (Component::*operation)(), const char* what);
    static std::string Describe(const Ref<Component>& self, const char* what);
    // Handles read none from here on (the memory goes right after).
    void Kill();
    // Brings Awake / OnEnable / OnDisable in line with the object's activity and `enabled`.
    void SyncState();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;   // OnEnable ran and OnDisable has not followed yet
    bool queuedForStart_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
    int updateSlot_ = -1;          // index in the Runtime's update list
};

// Implements Clone() for Derived with its copy constructor. Derive concrete components as
//   class Gate : public Engine::ComponentOf<Gate> { ... };
// and a component deriving from another concrete one as
//   class SlidingGate : public Engine::ComponentOf<SlidingGate, Gate> { ... };
// A component that cannot be copied (it owns a non-copyable resource) is skipped by Instantiate
// with a warning.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            return nullptr;
        }
    }

protected:
    using Base::Base;
    ComponentOf() = default;
    ComponentOf(const ComponentOf&) = default;
};

}  // namespace Engine

// Components always work with their object: including either header gives both.
#include "platform/core/SceneObject.h"
