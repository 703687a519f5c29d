#include "platform/physics/ColliderTree.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRegistry.h"

namespace Engine {

namespace {
constexpr int kLeafSize = 4;

float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

ColliderTree& ColliderTree::Get() {
    static ColliderTree tree;
    return tree;
}

void ColliderTree::WorldBox(Leaf& leaf) {
    Bounds local = leaf.local;
    local.extents = Vector3(std::fabs(local.extents.x), std::fabs(local.extents.y), std::fabs(local.extents.z));
    const Bounds world = local.Transformed(leaf.object->GetLocalToWorldMatrix());
    // A little wider than the box, so that the narrow phase decides every grazing ray.
    const Vector3 margin = world.extents * 1e-4f + Vector3(1e-5f, 1e-5f, 1e-5f);
    leaf.min = world.center - world.extents - margin;
    leaf.max = world.center + world.extents + margin;
    leaf.version = leaf.object->GetTransformVersion();
}

void ColliderTree::Sync() {
    const int frame = Time::frameCount();
    if (registryVersion_ != ColliderRegistry::Version()) {
        Rebuild();
    } else if (frame != frame_ || epoch_ != SceneObject::TransformEpoch()) {
        Refit();
    }
    registryVersion_ = ColliderRegistry::Version();
    frame_ = frame;
    // Taken after the leaves were read: reading a world matrix changes no version.
    epoch_ = SceneObject::TransformEpoch();
}

void ColliderTree::Rebuild() {
    leaves_.clear();
    unbounded_.clear();
    nodes_.clear();
    for (const Collider* collider : ColliderRegistry::All()) {
        const SceneObject* object = collider->GetObject();
        const std::optional<Bounds> local = collider->GetLocalBounds();
        if (!object || !local) {
            unbounded_.push_back(collider);
            continue;
        }
        Leaf leaf;
        leaf.collider = collider;
        leaf.box = dynamic_cast<const BoxCollider*>(collider);
        leaf.object = object;
        leaf.local = *local;
        WorldBox(leaf);
        leaves_.push_back(leaf);
    }
    if (leaves_.empty()) return;
    nodes_.reserve(2 * leaves_.size() / kLeafSize + 2);
    nodes_.push_back(Node{});
    Build(0, 0, static_cast<int>(leaves_.size()));
}

void ColliderTree::Build(int index, int first, int count) {
    Vector3 min = leaves_[static_cast<std::size_t>(first)].min, max = leaves_[static_cast<std::size_t>(first)].max;
    Vector3 centreMin = (min + max) * 0.5f, centreMax = centreMin;
    for (int i = first; i < first + count; ++i) {
        const Leaf& leaf = leaves_[static_cast<std::size_t>(i)];
        min = Vector3::Min(min, leaf.min);
        max = Vector3::Max(max, leaf.max);
        const Vector3 centre = (leaf.min + leaf.max) * 0.5f;
        centreMin = Vector3::Min(centreMin, centre);
        centreMax = Vector3::Max(centreMax, centre);
    }
    nodes_[static_cast<std::size_t>(index)].min = min;
    nodes_[static_cast<std::size_t>(index)].max = max;
    if (count <= kLeafSize) {
        nodes_[static_cast<std::size_t>(index)].first = first;
        nodes_[static_cast<std::size_t>(index)].count = count;
        return;
    }
    // Halves at the median of the centres along the widest spread: the tree stays balanced.
    const Vector3 spread = centreMax - centreMin;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    const int half = count / 2;
    auto begin = leaves_.begin() + first;
    std::nth_element(begin, begin + half, begin + count, [axis](const Leaf& a, const Leaf& b) {
        return Axis(a.min, axis) + Axis(a.max, axis) < Axis(b.min, axis) + Axis(b.max, axis);
    });
    // Children sit next to each other; the right one is built after the whole left subtree.
    const int children = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{});
    nodes_.push_back(Node{});
    nodes_[static_cast<std::size_t>(index)].first = children;
    Build(children, first, half);
    Build(children + 1, first + half, count - half);
}

void ColliderTree::Refit() {
    bool changed = false;
    for (Leaf& leaf : leaves_) {
        bool shapeChanged = false;
        if (leaf.box) {
            shapeChanged = !(Bounds(leaf.box->center, leaf.box->size) == leaf.local);
        } else if (const std::optional<Bounds> local = leaf.collider->GetLocalBounds()) {
            shapeChanged = !(*local == leaf.local);
        }
        if (!shapeChanged && leaf.object->GetTransformVersion() == leaf.version) continue;
        if (const std::optional<Bounds> local = leaf.collider->GetLocalBounds()) leaf.local = *local;
        WorldBox(leaf);
        changed = true;
    }
    if (!changed) return;
    // Children come after their parent: a backward pass sees every child before its parent.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& node = nodes_[i];
        if (node.count > 0) {
            node.min = leaves_[static_cast<std::size_t>(node.first)].min;
            node.max = leaves_[static_cast<std::size_t>(node.first)].max;
            for (int k = node.first + 1; k < node.first + node.count; ++k) {
                node.min = Vector3::Min(node.min, leaves_[static_cast<std::size_t>(k)].min);
                node.max = Vector3::Max(node.max, leaves_[static_cast<std::size_t>(k)].max);
            }
        } else {
            const Node& a = nodes_[static_cast<std::size_t>(node.first)];
            const Node& b = nodes_[static_cast<std::size_t>(node.first) + 1];
            node.min = Vector3::Min(a.min, b.min);
            node.max = Vector3::Max(a.max, b.max);
        }
    }
}

float ColliderTree::Enter(const Vector3& min, const Vector3& max, const Ray& ray, const Vector3& inverse, float limit) {
    (void)limit;
    float nearT = 0.0f, farT = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = Axis(ray.origin, axis), inv = Axis(inverse, axis);
        const float t1 = (Axis(min, axis) - o) * inv, t2 = (Axis(max, axis) - o) * inv;
        // fmin and fmax pass over the NaN of a ray running in a face's plane.
        nearT = std::fmax(nearT, std::fmin(t1, t2));
        farT = std::fmin(farT, std::fmax(t1, t2));
    }
    return nearT <= farT ? nearT : Mathf::Infinity;
}

}  // namespace Engine
