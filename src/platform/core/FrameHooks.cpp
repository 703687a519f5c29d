#include "platform/core/FrameHooks.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

int FrameHooks::Add(FramePhase phase, std::function<void()> hook) {
    if (!hook) {
        Log::Warning("AddFrameHook: an empty hook was not added");
        return 0;
    }
    const int id = nextId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void FrameHooks::Remove(int id) {
    for (Hook& hook : hooks_)
        if (hook.id == id) hook.removed = true;
    if (running_ == 0) std::erase_if(hooks_, [](const Hook& hook) { return hook.removed; });
}

int FrameHooks::GetCount() const {
    return static_cast<int>(std::count_if(hooks_.begin(), hooks_.end(), [](const Hook& hook) { return !hook.removed; }));
}

void FrameHooks::Run(FramePhase phase) {
    ++running_;
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks_[i].removed || hooks_[i].phase != phase) continue;
        // A copy: the hook may add hooks (the list grows) or remove itself while it runs.
        const std::function<void()> call = hooks_[i].call;
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a frame hook: ") + e.what());
        } catch (...) {
            Log::Error("Exception in a frame hook");
        }
    }
    if (--running_ == 0) std::erase_if(hooks_, [](const Hook& hook) { return hook.removed; });
}

}  // namespace Engine
