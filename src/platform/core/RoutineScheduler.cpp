#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace Engine {

namespace {
std::string DescribeException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, int frame, double time) {
    detail::RoutineCoroutine root = routine.Release();
    if (!root) return {};
    if (root.done() || root.promise().chain) {
        // Already run to its end, or already part of another chain: nothing to start.
        Log::Warning("StartRoutine: the routine has already run");
        if (!root.promise().chain) root.destroy();
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = root;
    entry->chain.leaf = root;
    root.promise().chain = &entry->chain;
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{raw->id};
    Resume(raw, frame, time);
    return handle;
}

void RoutineScheduler::Resume(Entry* entry, int frame, double time) {
    entry->running = true;
    ++depth_;
    entry->chain.leaf.resume();
    --depth_;
    entry->running = false;
    if (entry->chain.finished) {
        if (const std::exception_ptr exception = entry->root.promise().exception) {
            const Component* owner = entry->owner;
            const std::string who = owner && owner->GetObject() ? owner->GetObject()->name : std::string("a destroyed component");
            Log::Error("Exception in a routine of " + who + ": " + DescribeException(exception));
        }
        Kill(entry);
        return;
    }
    if (entry->stopRequested) {
        Kill(entry);
        return;
    }
    entry->waitFrame = frame;
    entry->untilTime = time + entry->chain.wait.seconds;
}

void RoutineScheduler::Kill(Entry* entry) {
    if (entry->dead) return;
    if (entry->running) {
        entry->stopRequested = true;
        return;
    }
    entry->dead = true;
    entry->chain.wait = {};
    if (detail::RoutineCoroutine root = std::exchange(entry->root, {})) root.destroy();
}

void RoutineScheduler::Stop(const Component* owner, RoutineHandle handle) {
    if (!handle.IsValid()) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry->id != handle.id) continue;
        if (entry->owner != owner) {
            Log::Warning("StopRoutine: the routine belongs to another component");
            return;
        }
        Kill(entry);
        return;
    }
}

void RoutineScheduler::StopAll(const Component* owner, bool ownerGone) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry->owner != owner || entry->dead) continue;
        if (ownerGone) entry->owner = nullptr;
        Kill(entry);
    }
}

bool RoutineScheduler::IsRunning(const Component* owner, RoutineHandle handle) const {
    for (const auto& entry : entries_)
        if (entry->id == handle.id) return entry->owner == owner && !entry->dead && !entry->stopRequested;
    return false;
}

bool RoutineScheduler::IsReady(Entry* entry, bool endOfFrame, int frame, double time) {
    const detail::RoutineWait& wait = entry->chain.wait;
    if (endOfFrame) return wait.kind == detail::WaitKind::EndOfFrame;
    if (frame <= entry->waitFrame) return false;
    switch (wait.kind) {
        case detail::WaitKind::EndOfFrame: return false;
        case detail::WaitKind::Seconds: return time >= entry->untilTime;
        case detail::WaitKind::Until:
            try {
                return !wait.predicate || wait.predicate();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in the condition of a routine; the routine is stopped: ") + e.what());
            } catch (...) {
                Log::Error("Exception in the condition of a routine; the routine is stopped");
            }
            Kill(entry);
            return false;
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::None:  // suspended on a foreign awaitable: tried again each frame
            return true;
    }
    return false;
}

void RoutineScheduler::RunPhase(bool endOfFrame, int frame, double time) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i].get();
        if (entry->dead || entry->running) continue;
        const Component* owner = entry->owner;
        if (owner && owner->IsDestroyPending()) continue;
        if (IsReady(entry, endOfFrame, frame, time) && !entry->dead) Resume(entry, frame, time);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ != 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->dead; });
}

void RoutineScheduler::Clear() {
    // Destroying a frame may run destructors that stop or start routines: go until none is left.
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i]->owner = nullptr;
        Kill(entries_[i].get());
    }
    Compact();
}

int RoutineScheduler::GetCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return !entry->dead && !entry->stopRequested;
    }));
}

}  // namespace Engine
