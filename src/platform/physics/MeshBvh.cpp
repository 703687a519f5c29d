#include "platform/physics/MeshBvh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace Engine {

namespace {

constexpr int binCount = 16;
constexpr int smallLeaf = 2;   // never split below this
constexpr int largeLeaf = 8;   // always split above this when the triangles can be told apart
constexpr float traversalCost = 1.0f;  // relative to one triangle test

struct Box {
    Vector3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 max{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};

    void Grow(const Vector3& p) {
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    void Grow(const Box& other) {
        min = Vector3::Min(min, other.min);
        max = Vector3::Max(max, other.max);
    }
    bool IsEmpty() const { return min.x > max.x; }
    float HalfArea() const {
        if (IsEmpty()) return 0.0f;
        const Vector3 e = max - min;
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }
};

struct Item {
    Box box;
    Vector3 centroid;
};

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where the ray enters the box within [0, limit], or +infinity when it misses it. `inverse` holds
// 1 / direction with zero components replaced by a huge value of the same sign, so that no
// product is 0 * infinity.
inline float EnterBox(const float* min, const float* max, const Vector3& origin, const Vector3& inverse, float limit) {
    const float x1 = (min[0] - origin.x) * inverse.x, x2 = (max[0] - origin.x) * inverse.x;
    const float y1 = (min[1] - origin.y) * inverse.y, y2 = (max[1] - origin.y) * inverse.y;
    const float z1 = (min[2] - origin.z) * inverse.z, z2 = (max[2] - origin.z) * inverse.z;
    const float enter = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
    const float exit = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), limit));
    return enter <= exit ? enter : Mathf::Infinity;
}

}  // namespace

MeshBvh::MeshBvh(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    std::vector<Triangle> triangles;
    triangles.reserve(indices.size() / 3);
    const auto vertexCount = static_cast<long long>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        const Vector3& v0 = vertices[static_cast<size_t>(a)];
        const Vector3& v1 = vertices[static_cast<size_t>(b)];
        const Vector3& v2 = vertices[static_cast<size_t>(c)];
        if (!IsFinite(v0) || !IsFinite(v1) || !IsFinite(v2)) continue;
        Triangle triangle{v0, v1 - v0, v2 - v0, static_cast<std::int32_t>(i / 3)};
        if (Vector3::Cross(triangle.edge1, triangle.edge2).SqrMagnitude() == 0.0f) continue;
        triangles.push_back(triangle);
    }
    Build(std::move(triangles));
}

void MeshBvh::Build(std::vector<Triangle> triangles) {
    const int count = static_cast<int>(triangles.size());
    if (count == 0) return;

    std::vector<Item> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Triangle& t = triangles[static_cast<size_t>(i)];
        Item& item = items[static_cast<size_t>(i)];
        item.box.Grow(t.v0);
        item.box.Grow(t.v0 + t.edge1);
        item.box.Grow(t.v0 + t.edge2);
        item.centroid = (item.box.min + item.box.max) * 0.5f;
    }
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);

    nodes_.reserve(static_cast<size_t>(2 * count));
    nodes_.push_back({});
    struct Work {
        int node, first, count, depth;
    };
    std::vector<Work> work{{0, 0, count, 1}};

    while (!work.empty()) {
        const Work task = work.back();
        work.pop_back();
        depth_ = std::max(depth_, task.depth);
        const auto begin = order.begin() + task.first;
        const auto end = begin + task.count;

        Box bounds, centroids;
        for (auto it = begin; it != end; ++it) {
            bounds.Grow(items[static_cast<size_t>(*it)].box);
            centroids.Grow(items[static_cast<size_t>(*it)].centroid);
        }
        // A little padding keeps the box test conservative where hits lie on a box face (flat
        // meshes give boxes without thickness).
        const Vector3 size = bounds.max - bounds.min;
        const Vector3 magnitude = Vector3::Max(Vector3(std::fabs(bounds.min.x), std::fabs(bounds.min.y), std::fabs(bounds.min.z)),
                                               Vector3(std::fabs(bounds.max.x), std::fabs(bounds.max.y), std::fabs(bounds.max.z)));
        const float pad = 1e-5f * std::max({size.x, size.y, size.z}) +
                          1e-6f * std::max({magnitude.x, magnitude.y, magnitude.z}) + 1e-30f;
        Node& node = nodes_[static_cast<size_t>(task.node)];
        for (int a = 0; a < 3; ++a) {
            node.min[a] = bounds.min[a] - pad;
            node.max[a] = bounds.max[a] + pad;
        }
        node.first = task.first;
        node.count = task.count;
        if (task.count <= smallLeaf || task.depth >= maxDepth) continue;

        // Best binned split over the three axes.
        float bestCost = Mathf::Infinity;
        int bestAxis = -1, bestSplit = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float low = centroids.min[axis];
            const float extent = centroids.max[axis] - low;
            if (!(extent > 0.0f)) continue;
            const float scale = binCount / extent;
            std::array<Box, binCount> binBoxes{};
            std::array<int, binCount> binCounts{};
            for (auto it = begin; it != end; ++it) {
                const Item& item = items[static_cast<size_t>(*it)];
                const int bin = std::min(binCount - 1, static_cast<int>((item.centroid[axis] - low) * scale));
                binBoxes[static_cast<size_t>(bin)].Grow(item.box);
                ++binCounts[static_cast<size_t>(bin)];
            }
            std::array<float, binCount> rightCost{};
            Box right;
            int rightCount = 0;
            for (int b = binCount - 1; b > 0; --b) {
                right.Grow(binBoxes[static_cast<size_t>(b)]);
                rightCount += binCounts[static_cast<size_t>(b)];
                rightCost[static_cast<size_t>(b)] = right.HalfArea() * static_cast<float>(rightCount);
            }
            Box left;
            int leftCount = 0;
            for (int b = 1; b < binCount; ++b) {
                left.Grow(binBoxes[static_cast<size_t>(b - 1)]);
                leftCount += binCounts[static_cast<size_t>(b - 1)];
                if (leftCount == 0 || leftCount == task.count) continue;
                const float cost = left.HalfArea() * static_cast<float>(leftCount) + rightCost[static_cast<size_t>(b)];
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = axis;
                    bestSplit = b;
                }
            }
        }

        const float leafCost = bounds.HalfArea() * static_cast<float>(task.count);
        const float splitCost = bestCost + traversalCost * bounds.HalfArea();
        auto middle = begin;
        if (bestAxis >= 0 && (splitCost < leafCost || task.count > largeLeaf)) {
            const float low = centroids.min[bestAxis];
            const float scale = binCount / (centroids.max[bestAxis] - low);
            middle = std::partition(begin, end, [&](int i) {
                const int bin = std::min(binCount - 1, static_cast<int>((items[static_cast<size_t>(i)].centroid[bestAxis] - low) * scale));
                return bin < bestSplit;
            });
        } else if (task.count > largeLeaf) {
            // Centroids that cannot be told apart: halve the list.
            middle = begin + task.count / 2;
        } else {
            continue;
        }
        if (middle == begin || middle == end) middle = begin + task.count / 2;

        const int leftIndex = static_cast<int>(nodes_.size());
        nodes_.push_back({});
        nodes_.push_back({});
        Node& parent = nodes_[static_cast<size_t>(task.node)];
        parent.first = leftIndex;
        parent.count = 0;
        const int leftCount = static_cast<int>(middle - begin);
        work.push_back({leftIndex + 1, task.first + leftCount, task.count - leftCount, task.depth + 1});
        work.push_back({leftIndex, task.first, leftCount, task.depth + 1});
    }

    triangles_.reserve(static_cast<size_t>(count));
    for (int i : order) triangles_.push_back(triangles[static_cast<size_t>(i)]);
}

Bounds MeshBvh::GetBounds() const {
    if (nodes_.empty()) return Bounds();
    Box box;
    for (const Triangle& t : triangles_) {
        box.Grow(t.v0);
        box.Grow(t.v0 + t.edge1);
        box.Grow(t.v0 + t.edge2);
    }
    return Bounds::FromMinMax(box.min, box.max);
}

bool MeshBvh::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, Hit& hit) const {
    if (nodes_.empty() || !(maxDistance >= 0.0f)) return false;
    auto safeInverse = [](float d) { return std::fabs(d) > 1e-30f ? 1.0f / d : std::copysign(1e30f, d); };
    const Vector3 inverse(safeInverse(direction.x), safeInverse(direction.y), safeInverse(direction.z));

    float best = maxDistance;
    int bestTriangle = -1;

    struct Pending {
        int node;
        float enter;
    };
    std::array<Pending, maxDepth + 2> stack;
    int top = 0;
    const Node& root = nodes_[0];
    const float rootEnter = EnterBox(root.min, root.max, origin, inverse, best);
    if (rootEnter == Mathf::Infinity) return false;
    stack[top++] = {0, rootEnter};

    while (top > 0) {
        const Pending pending = stack[--top];
        if (pending.enter > best) continue;
        const Node* node = &nodes_[static_cast<size_t>(pending.node)];
        while (node->count == 0) {
            const int leftIndex = node->first;
            const Node& left = nodes_[static_cast<size_t>(leftIndex)];
            const Node& right = nodes_[static_cast<size_t>(leftIndex + 1)];
            float leftEnter = EnterBox(left.min, left.max, origin, inverse, best);
            float rightEnter = EnterBox(right.min, right.max, origin, inverse, best);
            int nearIndex = leftIndex, farIndex = leftIndex + 1;
            if (rightEnter < leftEnter) {
                std::swap(leftEnter, rightEnter);
                std::swap(nearIndex, farIndex);
            }
            if (leftEnter == Mathf::Infinity) {
                node = nullptr;
                break;
            }
            if (rightEnter != Mathf::Infinity) stack[top++] = {farIndex, rightEnter};
            node = &nodes_[static_cast<size_t>(nearIndex)];
        }
        if (!node) continue;

        // Moeller-Trumbore, both faces.
        const int last = node->first + node->count;
        for (int i = node->first; i < last; ++i) {
            const Triangle& t = triangles_[static_cast<size_t>(i)];
            const Vector3 p = Vector3::Cross(direction, t.edge2);
            const float det = Vector3::Dot(t.edge1, p);
            if (det == 0.0f) continue;
            const float invDet = 1.0f / det;
            const Vector3 s = origin - t.v0;
            const float u = Vector3::Dot(s, p) * invDet;
            if (u < 0.0f || u > 1.0f) continue;
            const Vector3 q = Vector3::Cross(s, t.edge1);
            const float v = Vector3::Dot(direction, q) * invDet;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float distance = Vector3::Dot(t.edge2, q) * invDet;
            if (distance < 0.0f || distance > best) continue;
            if (distance == best && bestTriangle >= 0) continue;
            best = distance;
            bestTriangle = i;
        }
    }
    if (bestTriangle < 0) return false;
    const Triangle& t = triangles_[static_cast<size_t>(bestTriangle)];
    hit.distance = best;
    hit.triangleIndex = t.index;
    hit.normal = Vector3::Cross(t.edge1, t.edge2);
    return true;
}

}  // namespace Engine
