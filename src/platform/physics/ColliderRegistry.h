#pragma once
// The colliders that count in ray casts (enabled, active in the hierarchy), kept up to date by the
// colliders themselves so that a cast never walks the scene. Main thread only; the order is not
// meaningful (removal moves the last entry into the gap). Version() changes with every entry
// added or removed.
#include <cstdint>
#include <vector>

namespace Engine {

class Collider;

class ColliderRegistry {
public:
    static const std::vector<Collider*>& All();
    static int Count() { return static_cast<int>(All().size()); }
    static std::uint64_t Version();

private:
    friend class Collider;
    static void Add(Collider* collider);
    static void Remove(Collider* collider);
};

}  // namespace Engine
