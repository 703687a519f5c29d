#pragma once
// The ray casts' broad phase: a bounding-volume tree over the registered colliders that have a
// local box (box colliders), each leaf holding the collider's world box. Colliders without one
// (mesh colliders) are kept in a list that every cast walks.
//
// Sync() brings the tree up to date before casts: rebuilt when colliders joined or left the
// registry; refitted, in every new frame and whenever any object has moved since, for the leaves
// whose object moved or whose box changed. A box collider's centre or size changed in the middle
// of a frame, with nothing moving after it, counts from the next frame.
//
// Main thread only, like the registry.
#include <cstdint>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"

namespace Engine {

class BoxCollider;
class Collider;
class SceneObject;

class ColliderTree {
public:
    static ColliderTree& Get();

    void Sync();
    // Calls visit(collider) for every collider whose world box the unit ray enters within
    // `limit`, nearer boxes first, and for every collider of the unbounded list; visit returns
    // the limit from then on (a nearest-hit search shrinks it). Only after Sync().
    template <class Visit>
    void Cast(const Ray& unitRay, float limit, Visit&& visit) const;

    int LeafCount() const { return static_cast<int>(leaves_.size()); }
    int NodeCount() const { return static_cast<int>(nodes_.size()); }

private:
    struct Leaf {
        const Collider* collider = nullptr;
        const BoxCollider* box = nullptr;  // read directly when refitting (most leaves are boxes)
        const SceneObject* object = nullptr;
        std::uint64_t version = 0;
        Bounds local;
        Vector3 min, max;  // world box
    };
    struct Node {
        Vector3 min, max;
        int first = 0;  // leaves [first, first + count) when count > 0, else children first, first + 1
        int count = 0;
    };

    void Rebuild();
    void Refit();
    // Fills node `index` with leaves [first, first + count), appending its children.
    void Build(int index, int first, int count);
    static void WorldBox(Leaf& leaf);
    // Distance at which the unit ray (with 1 / direction per axis) enters the box (0 from inside);
    // infinity when it misses.
    static float Enter(const Vector3& min, const Vector3& max, const Ray& ray, const Vector3& inverse, float limit);

    std::vector<Leaf> leaves_;
    std::vector<Node> nodes_;
    std::vector<const Collider*> unbounded_;
    std::uint64_t registryVersion_ = ~std::uint64_t{0};
    std::uint64_t epoch_ = ~std::uint64_t{0};
    int frame_ = -1;
};

template <class Visit>
void ColliderTree::Cast(const Ray& unitRay, float limit, Visit&& visit) const {
    for (const Collider* collider : unbounded_) limit = visit(collider, limit);
    if (nodes_.empty()) return;
    const Vector3 d = unitRay.direction;
    const Vector3 inverse(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
    struct Pending {
        int node;
        float enter;
    };
    // The tree is balanced (median splits), so a walk holds at most one pending node per level.
    Pending stack[64];
    int top = 0;
    const float rootEnter = Enter(nodes_[0].min, nodes_[0].max, unitRay, inverse, limit);
    if (!(rootEnter <= limit)) return;
    stack[top++] = {0, rootEnter};
    while (top > 0) {
        const Pending pending = stack[--top];
        if (!(pending.enter <= limit)) continue;
        const Node& node = nodes_[static_cast<std::size_t>(pending.node)];
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) limit = visit(leaves_[static_cast<std::size_t>(i)].collider, limit);
            continue;
        }
        const int a = node.first, b = node.first + 1;
        const float ea = Enter(nodes_[static_cast<std::size_t>(a)].min, nodes_[static_cast<std::size_t>(a)].max, unitRay, inverse, limit);
        const float eb = Enter(nodes_[static_cast<std::size_t>(b)].min, nodes_[static_cast<std::size_t>(b)].max, unitRay, inverse, limit);
        // The nearer child is taken first: pushed last.
        const bool aFirst = ea <= eb;
        const Pending nearer{aFirst ? a : b, aFirst ? ea : eb}, farther{aFirst ? b : a, aFirst ? eb : ea};
        if (farther.enter <= limit) stack[top++] = farther;
        if (nearer.enter <= limit) stack[top++] = nearer;
    }
}

}  // namespace Engine
