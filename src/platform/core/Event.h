#pragma once
// Typed events. Two listener lists: persistent listeners are the screen wiring (configuration),
// run-time listeners are attached by components while running. Raising calls the persistent ones,
// then the run-time ones, in the order they were added, synchronously, with the payload itself
// (declare reference payloads, e.g. Event<StringParameters&>, to hand out the live object).
#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/Ref.h"

namespace Engine {

namespace detail {
// Listener ids are unique across every event of the process, so an id kept after its event was
// replaced (a static event reset between runs) can never name another subscription.
inline int NextEventListenerId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    Event() = default;
    // Copying a component copies its wiring, not the listeners attached while running.
    Event(const Event& other) : persistent_(other.persistent_), persistentMuted_(other.persistentMuted_) {}
    Event& operator=(const Event& other) {
        persistent_ = other.persistent_;
        runtime_.clear();
        persistentMuted_ = other.persistentMuted_;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Wiring. Muting silences these (used when a state is set without notifying).
    ListenerId AddPersistentListener(Listener listener) {
        return Add(persistent_, std::move(listener));
    }
    // A member of a component or object: skipped once the target is destroyed.
    template <class T, class Method>
    ListenerId AddPersistentListener(T* target, Method method) {
        const ListenerId id = AddPersistentListener(Bind(target, method));
        persistent_.back().rebind = [target = Ref<T>(target), method](const CloneMap& map) -> Listener {
            T* live = target.Get();
            T* copy = live ? dynamic_cast<T*>(map.Find(live)) : nullptr;
            return copy ? Bind(copy, method) : Listener();
        };
        return id;
    }
    // In a copied hierarchy: wiring that targets an original member of the copy now targets its
    // copy (a component calls this from RemapReferences for each of its events).
    void RemapPersistentTargets(const CloneMap& map) {
        for (Entry& entry : persistent_) {
            if (!entry.rebind) continue;
            if (Listener rebound = entry.rebind(map)) {
                entry.listener = std::move(rebound);
                entry.rebind = nullptr;  // the original's rebinder names the original target
            }
        }
    }
    void RemovePersistentListener(ListenerId id) { Remove(persistent_, id); }
    void SetPersistentMuted(bool muted) { persistentMuted_ = muted; }
    bool IsPersistentMuted() const { return persistentMuted_; }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }

    // Run-time listeners.
    ListenerId AddListener(Listener listener) { return Add(runtime_, std::move(listener)); }
    template <class T, class Method>
    ListenerId AddListener(T* target, Method method) {
        return AddListener(Bind(target, method));
    }
    void RemoveListener(ListenerId id) { Remove(runtime_, id); }
    // Removes the run-time listeners only; the wiring stays.
    void RemoveAllListeners() { runtime_.clear(); }
    int GetListenerCount() const { return static_cast<int>(runtime_.size()); }

    // Listeners added or removed while raising take effect from the next raise.
    void Invoke(Args... args) const {
        if (persistent_.empty() && runtime_.empty()) return;
        std::vector<Entry> calls;
        if (!persistentMuted_) calls = persistent_;
        calls.insert(calls.end(), runtime_.begin(), runtime_.end());
        for (const Entry& entry : calls) entry.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        // Set for wiring bound to a member: rebuilds the listener for the copy of its target.
        std::function<Listener(const CloneMap&)> rebind;
    };

    ListenerId Add(std::vector<Entry>& list, Listener listener) {
        const ListenerId id = detail::NextEventListenerId();
        list.push_back({id, std::move(listener), nullptr});
        return id;
    }
    static void Remove(std::vector<Entry>& list, ListenerId id) {
        std::erase_if(list, [id](const Entry& entry) { return entry.id == id; });
    }
    template <class T, class Method>
    static Listener Bind(T* target, Method method) {
        Ref<T> handle(target);
        return [handle, method](Args... args) {
            if (T* live = handle.Get()) std::invoke(method, live, std::forward<Args>(args)...);
        };
    }

    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    bool persistentMuted_ = false;
};

}  // namespace Engine
