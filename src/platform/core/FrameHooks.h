#pragma once
// The platform's callbacks at the fixed points of a frame (see FramePhase), owned by the Runtime.
#include <functional>
#include <vector>

#include "platform/core/FramePhase.h"

namespace Engine {

class FrameHooks {
public:
    int Add(FramePhase phase, std::function<void()> hook);
    void Remove(int id);
    // Calls the hooks of the phase in the order they were added. Hooks added meanwhile wait for
    // the next frame; hooks removed meanwhile are not called. An exception is logged and stops
    // only the hook that threw.
    void Run(FramePhase phase);
    void Clear() { hooks_.clear(); }
    int GetCount() const;

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> call;
        bool removed = false;
    };
    std::vector<Hook> hooks_;
    int nextId_ = 1;
    int running_ = 0;
};

}  // namespace Engine
