#pragma once
// Weak handle to a scene object or component. Never owns; reads as none (nullptr) once the
// target has been destroyed. Two handles compare equal when they name the same live object, and
// every handle to a destroyed object equals none.
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->Lifetime() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        return life_ && life_->alive ? static_cast<T*>(life_->object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { life_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::Lifetime> life_;
};

// A handle that may hold a live pointer: true when it is none or destroyed.
template <class T>
bool IsNone(const Ref<T>& ref) {
    return !ref;
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.Get());
    }
};
