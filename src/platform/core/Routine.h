#pragma once
// Routines over frames: C++20 coroutines driven by the Runtime's frame loop. A function returning
// Routine may co_await NextFrame{}, EndOfFrame{}, Seconds{s}, Until{predicate} or another Routine
// (which then runs nested; the caller resumes when it has finished). Start one with
// Component::StartRoutine: it runs at once up to its first suspension, and is owned by the
// component from then on.
//
// A routine's frame outlives the call that made it, so take parameters by value and prefer member
// functions of the component to capturing lambdas (a lambda's captures die with the lambda).
#include <exception>
#include <functional>
#include <utility>

#include "platform/compat/Coroutine.h"

namespace Engine {

namespace detail {

enum class WaitKind { None = 0, NextFrame = 1, EndOfFrame = 2, Seconds = 3, Until = 4 };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
    std::function<bool()> predicate;
};

// Shared by the frames of one started routine and its nested routines: which frame to resume and
// what it waits for. The Runtime's scheduler owns it.
struct RoutineChain {
    Coro::coroutine_handle<> leaf;
    RoutineWait wait;
    bool finished = false;
};

struct RoutinePromise;
using RoutineCoroutine = Coro::coroutine_handle<RoutinePromise>;

struct RoutineAwaiter {
    RoutineCoroutine child;
    bool await_ready() const noexcept;
    bool await_suspend(RoutineCoroutine parent) noexcept;
    void await_resume() const;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine self) noexcept;
    void await_resume() const noexcept {}
};

void Suspend(RoutineCoroutine self, RoutineWait wait) noexcept;

}  // namespace detail

// Move-only owner of a coroutine frame. A routine that was never started does nothing.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoroutine handle) noexcept : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }

    // co_await another routine: it runs nested inside the awaiting one.
    detail::RoutineAwaiter operator co_await() && noexcept { return {handle_}; }
    detail::RoutineAwaiter operator co_await() & noexcept { return {handle_}; }

    // Hands the frame over to a new owner (the scheduler).
    detail::RoutineCoroutine Release() noexcept { return std::exchange(handle_, {}); }

private:
    void Reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    detail::RoutineCoroutine handle_;
};

namespace detail {

struct RoutinePromise {
    RoutineChain* chain = nullptr;          // set when the routine is started or awaited
    Coro::coroutine_handle<> continuation;   // the routine awaiting this one, if nested
    bool startingNested = false;            // run by the awaiting routine's co_await, not resumed later
    std::exception_ptr exception;

    Routine get_return_object() noexcept { return Routine(RoutineCoroutine::from_promise(*this)); }
    // Nothing runs until the routine is started, so a routine made and dropped costs nothing.
    Coro::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

inline void Suspend(RoutineCoroutine self, RoutineWait wait) noexcept {
    RoutineChain* chain = self.promise().chain;
    if (!chain) return;
    chain->leaf = self;
    chain->wait = std::move(wait);
}

inline bool RoutineAwaiter::await_ready() const noexcept { return !child || child.done(); }

// Routines hand over to each other by plain calls rather than symmetric transfer, which needs tail
// calls that the browser build's code transform cannot keep: the nested routine runs right away,
// up to its first suspension; when it finishes there, the awaiting one goes on without a pause.
inline bool RoutineAwaiter::await_suspend(RoutineCoroutine parent) noexcept {
    RoutinePromise& promise = child.promise();
    promise.continuation = parent;
    promise.chain = parent.promise().chain;
    if (promise.chain) {
        promise.chain->leaf = child;
        promise.chain->wait = {};
    }
    promise.startingNested = true;
    child.resume();
    promise.startingNested = false;
    return !child.done();
}

inline void RoutineAwaiter::await_resume() const {
    // An exception that ended the nested routine reaches the awaiting one.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

// A nested routine that finishes after a pause resumes the awaiting one (which may destroy this
// frame: nothing here touches it after that call).
inline void FinalAwaiter::await_suspend(RoutineCoroutine self) noexcept {
    RoutinePromise& promise = self.promise();
    if (promise.continuation) {
        if (promise.chain) promise.chain->leaf = promise.continuation;
        if (!promise.startingNested) promise.continuation.resume();
        return;
    }
    if (promise.chain) promise.chain->finished = true;
}

}  // namespace detail

// Waits until the next frame's routine phase (after Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine self) const noexcept {
        detail::Suspend(self, {detail::WaitKind::NextFrame, 0.0f, {}});
    }
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame (after rendering); from within the end-of-frame phase,
// the end of the next frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine self) const noexcept {
        detail::Suspend(self, {detail::WaitKind::EndOfFrame, 0.0f, {}});
    }
    void await_resume() const noexcept {}
};

// Waits until Time::time() has advanced by `seconds`, checked in the routine phase of the following
// frames; at least one frame passes even for zero or negative values.
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine self) const noexcept {
        detail::Suspend(self, {detail::WaitKind::Seconds, seconds, {}});
    }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds; checked at once (no wait when it already holds) and then in the
// routine phase of every frame. An empty predicate holds.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(detail::RoutineCoroutine self) const {
        detail::Suspend(self, {detail::WaitKind::Until, 0.0f, predicate});
    }
    void await_resume() const noexcept {}
};

// Names a started routine for StopRoutine / IsRoutineRunning. Zero names none.
struct RoutineHandle {
    int id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace Engine
