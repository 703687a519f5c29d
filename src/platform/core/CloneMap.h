#pragma once
// Original -> copy table of one Instantiate call (objects and components). Components rewrite their
// handles that point into the copied hierarchy with it; handles to anything outside stay as they are.
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Engine {

class CloneMap {
public:
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }
    // The copy of `original`, or nullptr when it was not part of the copied hierarchy.
    Object* Find(const Object* original) const {
        const auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }
    int GetCount() const { return static_cast<int>(copies_.size()); }

    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* target = ref.Get()) {
            if (T* copy = dynamic_cast<T*>(Find(target))) ref = Ref<T>(copy);
        }
    }
    template <class T>
    void Remap(std::vector<Ref<T>>& refs) const {
        for (Ref<T>& ref : refs) Remap(ref);
    }
    // For a plain pointer: the copy when there is one, otherwise the pointer itself.
    template <class T>
    T* Remapped(T* target) const {
        if (!target) return nullptr;
        T* copy = dynamic_cast<T*>(Find(target));
        return copy ? copy : target;
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace Engine
