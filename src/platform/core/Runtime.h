#pragma once
// The scene and its frame loop. A Runtime owns the root objects (each owns its children and
// components), the clock, the routines, the timed calls and the list of objects to destroy at the
// end of the frame. The one constructed last (and not yet destroyed) is Runtime::Current(), which
// the free functions below and Engine::Time use. Destroying a Runtime destroys every object, with
// OnDisable / OnDestroy.
//
// One frame, in this order:
//   frame hooks Input -> frame hooks BeforeUpdate -> Start of components not started yet ->
//   Update (creation order) -> routines waiting for the next frame, for time or for a condition ->
//   timed calls that are due -> LateUpdate -> frame hooks Render -> routines waiting for the end of
//   the frame -> frame hooks EndOfFrame -> deferred destruction.
//
// Destroy(x) takes effect at the end of the frame: until then x stays usable and handles to it
// still read it, but it gets no further Update, LateUpdate, routine steps or timed calls. After the
// deferred destruction (or at once for DestroyImmediate) handles read none.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FramePhase.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Engine {

class FrameHooks;
class RoutineScheduler;
class TimedCallQueue;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    // Different for every runtime of the process, even one made where an earlier one was.
    std::uint64_t GetSerial() const { return serial_; }

    // One frame with a fake clock: time advances by deltaTime (negative or not-a-number counts as 0).
    void Step(float deltaTime);
    // Real-time frames until RequestQuit() or maxFrames frames (0: no limit), paced to targetFps
    // (0: as fast as possible). Returns the number of frames run. In the browser the page's
    // animation frames pace the loop instead of targetFps.
    int Run(int maxFrames = 0, float targetFps = 60.0f);
    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    bool IsInFrame() const { return stepping_; }

    // Work of the platform at a point of the frame. Hooks run in the order they were added; one
    // added during its phase first runs in the next frame.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    std::vector<SceneObject*> GetRootObjects() const;
    int GetRootCount() const { return static_cast<int>(roots_.size()); }

    float GetTime() const { return static_cast<float>(time_); }
    float GetDeltaTime() const { return deltaTime_; }
    int GetFrameCount() const { return frameCount_; }
    float GetRealtimeSinceStartup() const;

    // The operations behind the free functions of the same names.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr, bool worldPositionStays = false);
    void Destroy(Object* target);
    void DestroyImmediate(Object* target);
    SceneObject* FindObject(std::string_view name) const;

private:
    friend class SceneObject;
    friend class Component;

    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void QueueStart(Component* component);
    void RefreshActivation(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void DestroyObjectNow(SceneObject* object);
    void ProcessDeferredDestruction();
    void RunStarts();
    void RunUpdates(bool late);
    void CompactUpdateList();
    bool IsDoomed(const Component* component) const;
    void DestroyEverything();

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> updateList_;  // creation order; nullptr where a component was destroyed
    int updateHoles_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    int pendingObjectDestroys_ = 0;

    std::unique_ptr<FrameHooks> hooks_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TimedCallQueue> calls_;

    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    int frameCount_ = 0;
    std::chrono::steady_clock::time_point startedAt_;
    bool stepping_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    bool silent_ = false;  // last resort at shutdown: objects are freed without callbacks
    std::uint64_t serial_ = 0;
};

// The scene functions, on Runtime::Current() (Destroy functions on the target's own runtime).
// A new object, active, at the origin of its parent (a root object when parent is nullptr).
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
// Deep copy of original with its components, named original's name + "(Clone)", placed under
// parent. With a parent, worldPositionStays keeps the original's world placement, otherwise its
// local values are used under the new parent; a root copy keeps the original's world placement.
// Handles inside the copy that pointed into the original are remapped (RemapReferences); the
// copies wake (Awake, OnEnable) like new objects.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr, bool worldPositionStays = false);
// A scene object (with its children and components) or a single component, at the end of the frame.
void Destroy(Object* target);
void DestroyImmediate(Object* target);
// First object active in the hierarchy with that name, depth-first through the root objects.
SceneObject* FindObject(std::string_view name);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    if (Runtime* runtime = Runtime::Current()) {
        for (SceneObject* root : runtime->GetRootObjects()) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
    }
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    if (Runtime* runtime = Runtime::Current()) {
        for (SceneObject* root : runtime->GetRootObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace Engine
