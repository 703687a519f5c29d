#include "platform/render/ViewSetup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Matrix4x4 MakeWorldToView(const Matrix4x4& localToWorld) {
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * localToWorld.Inverse();
}

namespace {

void CornersOf(const Bounds& b, Vector3 (&corners)[8]) {
    const Vector3 min = b.GetMin(), max = b.GetMax();
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
}

}  // namespace

ShadowSetup FitSunShadow(const Vector3& sunDirection, const Bounds& region, const Bounds& casters, int resolution) {
    ShadowSetup setup;
    setup.resolution = std::max(resolution, 16);
    Vector3 direction = sunDirection.Normalized();
    if (direction.SqrMagnitude() < 0.5f) direction = Vector3::down();
    // Any up that is not parallel to the light.
    const Vector3 up = std::fabs(direction.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Matrix4x4 lightPose = Matrix4x4::TRS(Vector3::zero(), Quaternion::LookRotation(direction, up), Vector3::one());
    const Matrix4x4 worldToLight = MakeWorldToView(lightPose);

    Vector3 corners[8];
    CornersOf(region, corners);
    float minX = HUGE_VALF, maxX = -HUGE_VALF, minY = HUGE_VALF, maxY = -HUGE_VALF, minZ = HUGE_VALF, maxZ = -HUGE_VALF;
    for (const Vector3& c : corners) {
        const Vector3 p = worldToLight.MultiplyPoint3x4(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // Casters between the region and the sun lie at larger view z (the light looks down -Z).
    CornersOf(casters, corners);
    for (const Vector3& c : corners) maxZ = std::max(maxZ, worldToLight.MultiplyPoint3x4(c).z);

    // Square texels, the area snapped to whole texels.
    float size = std::max(maxX - minX, maxY - minY);
    size = std::max(size, 1e-3f) * 1.02f;
    const float texel = size / static_cast<float>(setup.resolution);
    const float centerX = std::round((minX + maxX) * 0.5f / texel) * texel;
    const float centerY = std::round((minY + maxY) * 0.5f / texel) * texel;
    const float half = size * 0.5f;
    const float depthMargin = std::max((maxZ - minZ) * 0.01f, 0.01f);
    const float zNear = -maxZ - depthMargin;
    const float zFar = -minZ + depthMargin;
    const Matrix4x4 projection = Matrix4x4::Ortho(centerX - half, centerX + half, centerY - half, centerY + half, zNear, zFar);

    Matrix4x4 toTexture = Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0.5f)) * Matrix4x4::Scale(Vector3(0.5f, 0.5f, 0.5f));
    setup.enabled = true;
    setup.worldToLightClip = projection * worldToLight;
    setup.worldToShadowMap = toTexture * setup.worldToLightClip;
    setup.normalOffset = texel * 1.5f;
    setup.texelSize = texel;
    return setup;
}

Bounds SunShadowReach(const Vector3& sunDirection, const Bounds& casters) {
    Bounds reach = casters;
    Vector3 direction = sunDirection.Normalized();
    // A sun at or below the horizon throws shadows without end: keep to the casters then.
    if (direction.y > -0.05f) return reach;
    Vector3 corners[8];
    CornersOf(casters, corners);
    const float floor = casters.GetMin().y;
    for (const Vector3& c : corners) reach.Encapsulate(c + direction * ((c.y - floor) / -direction.y));
    return reach;
}

ContactSetup FitContactMap(const Bounds& casters, float margin, int resolution) {
    ContactSetup setup;
    setup.enabled = true;
    setup.resolution = std::max(resolution, 8);
    const Vector3 min = casters.GetMin(), max = casters.GetMax();
    // Square texels over the footprint.
    const float size = std::max(std::max(max.x - min.x, max.z - min.z) + 2.0f * margin, 1e-3f);
    setup.minX = (min.x + max.x - size) * 0.5f;
    setup.minZ = (min.z + max.z - size) * 0.5f;
    setup.sizeX = setup.sizeZ = size;
    setup.bottom = min.y - 0.01f;
    setup.range = std::max(max.y - setup.bottom, 1e-3f) + 0.01f;
    // x -> clip x, z -> clip y, height -> depth (the lowest surface wins the depth test).
    Matrix4x4& m = setup.worldToClip;
    m = Matrix4x4();
    m(0, 0) = 2.0f / setup.sizeX;
    m(0, 3) = -2.0f * setup.minX / setup.sizeX - 1.0f;
    m(1, 1) = 0.0f;
    m(1, 2) = 2.0f / setup.sizeZ;
    m(1, 3) = -2.0f * setup.minZ / setup.sizeZ - 1.0f;
    m(2, 1) = 2.0f / setup.range;
    m(2, 2) = 0.0f;
    m(2, 3) = -2.0f * setup.bottom / setup.range - 1.0f;
    return setup;
}

}  // namespace Engine
