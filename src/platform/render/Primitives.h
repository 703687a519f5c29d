#pragma once
// Ready-made meshes: boxes, ground planes and quads, with normals, uv and tangents. Triangles are
// clockwise seen from the side their normals face.
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/mesh/Mesh.h"

namespace Engine::Primitives {

// A box centred on the origin. Each face's texture runs left to right and bottom to top as seen
// from outside (the top face with its v along +Z, the bottom face with v along -Z).
std::shared_ptr<Mesh> CreateBox(const Vector3& size = Vector3::one());
// A rectangle in the XZ plane facing +Y, centred on the origin, u along +X and v along +Z,
// split into `segments` x `segments` cells.
std::shared_ptr<Mesh> CreatePlane(float width, float depth, int segments = 1);
// A rectangle in the XY plane facing -Z (towards a default camera), centred on the origin.
std::shared_ptr<Mesh> CreateQuad(float width = 1.0f, float height = 1.0f);

}  // namespace Engine::Primitives
