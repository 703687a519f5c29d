#pragma once
// The routines of one Runtime, in the order they were started. Each started routine is one entry
// holding the outermost coroutine frame; nested routines live inside their callers' frames, so
// destroying the entry's frame ends the whole chain.
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace Engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first suspension; frame and time are the clock's now.
    RoutineHandle Start(Component* owner, Routine routine, int frame, double time);
    void Stop(const Component* owner, RoutineHandle handle);
    // ownerGone: the owner is being freed, so nothing may reach it any more.
    void StopAll(const Component* owner, bool ownerGone);
    bool IsRunning(const Component* owner, RoutineHandle handle) const;
    // Resumes the routines whose wait is over: with endOfFrame those waiting for the end of the
    // frame, otherwise those waiting for a next frame, for time or for a condition.
    void RunPhase(bool endOfFrame, int frame, double time);
    void Clear();
    int GetCount() const;

private:
    struct Entry {
        int id = 0;
        const Component* owner = nullptr;
        detail::RoutineCoroutine root;
        detail::RoutineChain chain;
        int waitFrame = 0;
        double untilTime = 0.0;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };

    void Resume(Entry* entry, int frame, double time);
    // Destroys the frames, or marks the entry to be ended as soon as it suspends when it is running.
    void Kill(Entry* entry);
    bool IsReady(Entry* entry, bool endOfFrame, int frame, double time);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace Engine
