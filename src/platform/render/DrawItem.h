#pragma once
// One draw of one sub-mesh with one material, as the renderer collects them for a camera, and the
// order in which a camera draws them: by render queue; within a queue up to 2500 (opaque and
// cutout) nearest first, so that hidden surfaces are rejected early; above 2500 (transparent)
// farthest first, so that blending composes correctly. Equal keys keep submission order.
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"

namespace Engine {

struct DrawItem {
    std::shared_ptr<Mesh> mesh;
    int subMesh = 0;
    std::shared_ptr<Material> material;
    Matrix4x4 objectToWorld;
    Bounds worldBounds;
    bool castShadows = true;
    bool receiveShadows = true;
    // False for items that only cast shadows into the view (drawn in the shadow pass only).
    bool inView = true;
    // Set by SortDrawItems: distance from the camera to the centre of worldBounds (infinite when
    // that centre is not a number).
    float cameraDistance = 0.0f;
    int order = 0;
};

// Queues above this draw back to front and blend.
constexpr int kLastOpaqueQueue = 2500;

int GetQueue(const DrawItem& item);
// True for items the sun's shadow pass draws: shadow casting, opaque or cutout, not blended.
bool DrawsInShadowPass(const DrawItem& item);
void SortDrawItems(std::vector<DrawItem>& items, const Vector3& cameraPosition);

}  // namespace Engine
