#pragma once
// glTF is right-handed (+Z towards the viewer of the asset's front); the engine is left-handed
// (+Z forward). Converting either way mirrors z: a point (x, y, z) becomes (x, y, -z), a rotation
// (x, y, z, w) becomes (-x, -y, z, w), scales stay as they are, and since the mirror turns a
// counter-clockwise front face into a clockwise one as seen, triangles keep their front by
// swapping their second and third index. Texture coordinates: glTF's v runs down from the top of
// the picture, the engine's up from the bottom, so v becomes 1 - v. Every conversion is its own
// inverse.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine::GltfAxes {

constexpr Vector3 ConvertPoint(const Vector3& point) { return {point.x, point.y, -point.z}; }
constexpr Quaternion ConvertRotation(const Quaternion& rotation) { return {-rotation.x, -rotation.y, rotation.z, rotation.w}; }
constexpr Vector2 ConvertUV(const Vector2& uv) { return {uv.x, 1.0f - uv.y}; }

}  // namespace Engine::GltfAxes
