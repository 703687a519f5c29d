#include "platform/physics/ColliderRegistry.h"

#include "platform/physics/Collider.h"

namespace Engine {

namespace {
std::vector<Collider*>& Entries() {
    static std::vector<Collider*> entries;
    return entries;
}
std::uint64_t version = 0;
}  // namespace

const std::vector<Collider*>& ColliderRegistry::All() { return Entries(); }

std::uint64_t ColliderRegistry::Version() { return version; }

void ColliderRegistry::Add(Collider* collider) {
    if (collider->registrySlot_ >= 0) return;
    auto& entries = Entries();
    collider->registrySlot_ = static_cast<int>(entries.size());
    entries.push_back(collider);
    ++version;
}

void ColliderRegistry::Remove(Collider* collider) {
    const int slot = collider->registrySlot_;
    if (slot < 0) return;
    auto& entries = Entries();
    Collider* last = entries.back();
    entries[static_cast<size_t>(slot)] = last;
    last->registrySlot_ = slot;
    entries.pop_back();
    collider->registrySlot_ = -1;
    ++version;
}

}  // namespace Engine
