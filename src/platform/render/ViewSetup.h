#pragma once
// Everything a camera's draw needs besides the draw items: matrices, the area of the target,
// clearing, ambient and sky colours, the sun, and the shadow map's placement.
#include "platform/core/Color.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/CameraClearFlags.h"

namespace Engine {

struct SunSetup {
    bool enabled = false;
    // The direction the light travels (the light's forward axis).
    Vector3 direction = Vector3(0, -1, 0);
    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = false;
    // 0: shadows leave the surface lit, 1: shadowed surfaces get no sunlight.
    float shadowStrength = 1.0f;
};

// The sun's orthographic depth view for one camera.
struct ShadowSetup {
    bool enabled = false;
    int resolution = 2048;
    Matrix4x4 worldToLightClip;  // depth pass
    Matrix4x4 worldToShadowMap;  // to 0..1 texture coordinates and depth
    // World distance along the surface normal by which lookups are moved out of the surface, to
    // keep surfaces from shadowing themselves.
    float normalOffset = 0.0f;
    // Width of one texel in metres.
    float texelSize = 0.0f;
    // Radius of the soft filter in shadow-map units (0: the narrow filter of a few texels).
    float softness = 0.0f;
};

// The map of contact darkening: from below, the height of the lowest caster over each point of a
// horizontal area (see ContactOcclusion in the surface program).
struct ContactSetup {
    bool enabled = false;
    int resolution = 256;
    float minX = 0, minZ = 0, sizeX = 1, sizeZ = 1;
    float bottom = 0, range = 1;
    // 0: no darkening, 1: fully hidden points get no ambient light.
    float strength = 0.8f;
    Matrix4x4 worldToClip;  // depth pass
};

struct ViewSetup {
    Matrix4x4 worldToView;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    // Pixel area of the target, origin bottom-left.
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    // Hemisphere ambient in linear light: on faces turned up, on faces turned down.
    Color ambientColor = Color(0.3f, 0.3f, 0.3f, 1.0f);
    Color ambientGroundColor = Color(0.3f, 0.3f, 0.3f, 1.0f);
    Color skyTopColor = Color(0.35f, 0.55f, 0.85f, 1.0f);
    Color skyHorizonColor = Color(0.8f, 0.85f, 0.9f, 1.0f);
    Color groundColor = Color(0.4f, 0.38f, 0.35f, 1.0f);
    SunSetup sun;
    ShadowSetup shadow;
    ContactSetup contact;
    // Filmic tone map after the exposure factor (off: linear light clamped, for exact checks).
    bool toneMapping = false;
    float exposure = 1.0f;
};

// View matrix of an eye placed by `localToWorld` that looks along its +Z axis: the inverse
// placement with Z negated, so that view space looks down -Z as the projections expect.
Matrix4x4 MakeWorldToView(const Matrix4x4& localToWorld);

// The sun's depth view around `region` (what must receive shadows), deep enough to take in every
// caster in `casters` between the region and the sun. The light space is snapped to whole shadow
// map texels so that the shadow edges do not crawl when the region moves.
ShadowSetup FitSunShadow(const Vector3& sunDirection, const Bounds& region, const Bounds& casters, int resolution);

// Where the sun's shadow of `casters` can fall: their box and its projection along the sun onto
// the plane of their lowest point. Fitting the shadow to this (rather than to the camera's view)
// keeps it the same while the camera turns round the product.
Bounds SunShadowReach(const Vector3& sunDirection, const Bounds& casters);

// The contact map over the casters' footprint with `margin` metres around it.
ContactSetup FitContactMap(const Bounds& casters, float margin, int resolution);

}  // namespace Engine
