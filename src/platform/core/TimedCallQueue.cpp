#include "platform/core/TimedCallQueue.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace Engine {

void TimedCallQueue::Schedule(const Component* owner, std::string key, double dueTime, std::function<void()> call) {
    calls_.push_back({owner, std::move(key), dueTime, nextSequence_++, std::move(call)});
}

bool TimedCallQueue::IsPending(const Component* owner, const std::string& key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.done && call.owner == owner && call.key == key;
    });
}

void TimedCallQueue::Cancel(const Component* owner, const std::string& key) {
    for (Call& call : calls_)
        if (call.owner == owner && call.key == key) call.done = true;
    Compact();
}

void TimedCallQueue::CancelAll(const Component* owner) {
    for (Call& call : calls_)
        if (call.owner == owner) call.done = true;
    Compact();
}

int TimedCallQueue::GetCount() const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const Call& call) { return !call.done; }));
}

void TimedCallQueue::RunDue(double time) {
    const long long phaseStart = nextSequence_;
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (!call.done && call.sequence < phaseStart && call.dueTime <= time) due.push_back(i);
    }
    if (due.empty()) return;
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) { return calls_[a].dueTime < calls_[b].dueTime; });
    ++running_;
    for (const size_t index : due) {
        // Indices stay valid: nothing is erased while running; new calls are appended.
        if (calls_[index].done) continue;  // cancelled by an earlier call
        if (calls_[index].owner->IsDestroyPending()) continue;
        calls_[index].done = true;
        const std::function<void()> call = std::move(calls_[index].call);
        const std::string key = calls_[index].key;
        try {
            if (call) call();
        } catch (const std::exception& e) {
            Log::Error("Exception in the timed call \"" + key + "\": " + e.what());
        } catch (...) {
            Log::Error("Exception in the timed call \"" + key + "\"");
        }
    }
    --running_;
    Compact();
}

void TimedCallQueue::Compact() {
    if (running_ == 0) std::erase_if(calls_, [](const Call& call) { return call.done; });
}

}  // namespace Engine
