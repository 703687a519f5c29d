#pragma once
// A glTF 2.0 scene as plain records, in the engine's axes (see GltfAxes.h): the node hierarchy
// with local transforms, meshes with their vertex data and one index list per primitive, the
// materials' names and base colours, and the "extras" of every object as JSON text ("" when the
// object has none). Indices into the lists are checked when the model is read: every one of them
// names an existing record, every node has at most one parent and the hierarchy has no cycle.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct GltfSubMesh {
    // Three per triangle, into the mesh's vertices; front faces clockwise, as the engine draws them.
    std::vector<std::int32_t> indices;
    // Index into GltfModel::materials, -1 for the default material.
    int material = -1;
};

struct GltfMesh {
    std::string name;
    // The primitives' vertices one after the other, in file order (primitives drawing the same
    // vertex accessors share one copy), so that vertex indices kept beside the model (mesh-data
    // zones) keep naming the same vertices.
    std::vector<Vector3> vertices;
    // One per vertex, or empty when some primitive has none.
    std::vector<Vector3> normals;
    // One per vertex ((0, 0) for primitives without), or empty when no primitive has any. v runs
    // upwards (0 at the bottom of a picture).
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<GltfSubMesh> subMeshes;
    std::string extras;
};

struct GltfMaterial {
    std::string name;
    Color baseColor = Color::White();
    // The base colour texture as a resource path: the image's name, else its URI without the
    // extension ("textures/toles/lignes"); "" without texture or for an embedded picture.
    std::string baseColorTexture;
    float metallic = 1.0f;
    float roughness = 1.0f;
    bool doubleSided = false;
    // "OPAQUE", "MASK" or "BLEND".
    std::string alphaMode = "OPAQUE";
    float alphaCutoff = 0.5f;
    std::string extras;
};

struct GltfNode {
    std::string name;
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    // Index into GltfModel::meshes, -1 without mesh.
    int mesh = -1;
    std::vector<int> children;
    std::string extras;
};

struct GltfModel {
    std::vector<GltfNode> nodes;
    std::vector<GltfMesh> meshes;
    std::vector<GltfMaterial> materials;
    // The nodes of the scene shown (the default scene, else the first; without scenes every node
    // that has no parent), in order.
    std::vector<int> roots;
    // The extras of that scene.
    std::string extras;
};

}  // namespace Engine
