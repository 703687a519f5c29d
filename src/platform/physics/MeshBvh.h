#pragma once
// Bounding-volume hierarchy over the triangles of a mesh, for ray casts in mesh space. Built once
// (binned surface-area heuristic, at most a few triangles per leaf) and never changed; colliders
// share a built hierarchy through shared_ptr. Triangles naming a missing vertex, with a vertex
// that is not finite, or without area are left out. Both faces of a triangle are hit.
#include <cstdint>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace Engine {

class MeshBvh {
public:
    struct Hit {
        float distance = 0.0f;   // along the ray's direction, in units of its length
        int triangleIndex = -1;  // index of the triangle in the index list (indices / 3)
        Vector3 normal;          // geometric normal, not unit length
    };

    // `indices` holds whole triangles; a trailing partial triangle is ignored.
    MeshBvh(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

    // Nearest hit of origin + t * direction with 0 <= t <= maxDistance. The direction need not be
    // unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, Hit& hit) const;

    int GetTriangleCount() const { return static_cast<int>(triangles_.size()); }
    int GetNodeCount() const { return static_cast<int>(nodes_.size()); }
    int GetDepth() const { return depth_; }
    // Box around the kept triangles (an empty box at the origin when there are none).
    Bounds GetBounds() const;

    // Deepest tree the build makes; traversal needs a stack of this size.
    static constexpr int maxDepth = 60;

private:
    struct Node {
        float min[3];
        std::int32_t first;  // leaf: first triangle; inner node: left child (the right one follows)
        float max[3];
        std::int32_t count;  // triangles in a leaf, 0 for an inner node
    };
    struct Triangle {
        Vector3 v0;
        Vector3 edge1;
        Vector3 edge2;
        std::int32_t index;
    };

    void Build(std::vector<Triangle> triangles);

    std::vector<Node> nodes_;
    std::vector<Triangle> triangles_;  // in leaf order
    int depth_ = 0;
};

}  // namespace Engine
