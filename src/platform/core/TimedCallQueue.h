#pragma once
// The timed calls of one Runtime: one operation of a component, run once when its time is due.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Component;

class TimedCallQueue {
public:
    void Schedule(const Component* owner, std::string key, double dueTime, std::function<void()> call);
    bool IsPending(const Component* owner, const std::string& key) const;
    void Cancel(const Component* owner, const std::string& key);
    void CancelAll(const Component* owner);
    // Runs the calls scheduled before this phase whose time has come, earliest first (ties in the
    // order they were scheduled). Calls of components waiting for destruction are held back.
    void RunDue(double time);
    void Clear() { calls_.clear(); }
    int GetCount() const;

private:
    struct Call {
        const Component* owner;
        std::string key;
        double dueTime;
        long long sequence;
        std::function<void()> call;
        bool done = false;
    };
    void Compact();

    std::vector<Call> calls_;
    long long nextSequence_ = 0;
    int running_ = 0;
};

}  // namespace Engine
