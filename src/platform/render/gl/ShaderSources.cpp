#include "platform/render/gl/ShaderSources.h"

namespace Engine::ShaderSources {

const char* const kSurfaceVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec2 aUV2;
layout(location = 4) in vec4 aTangent;
// Per instance: the object's placement and the inverse transpose of its 3x3 part.
layout(location = 5) in vec4 aObjectToWorld0;
layout(location = 6) in vec4 aObjectToWorld1;
layout(location = 7) in vec4 aObjectToWorld2;
layout(location = 8) in vec4 aObjectToWorld3;
layout(location = 9) in vec3 aNormalToWorld0;
layout(location = 10) in vec3 aNormalToWorld1;
layout(location = 11) in vec3 aNormalToWorld2;

uniform mat4 uWorldToClip;
uniform float uMirrorSign;

out vec3 vWorldPosition;
out vec3 vWorldNormal;
out vec4 vWorldTangent;
out vec2 vUV;
out vec2 vUV2;

void main() {
    mat4 objectToWorld = mat4(aObjectToWorld0, aObjectToWorld1, aObjectToWorld2, aObjectToWorld3);
    vec4 world = objectToWorld * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vWorldNormal = mat3(aNormalToWorld0, aNormalToWorld1, aNormalToWorld2) * aNormal;
    vWorldTangent = vec4(mat3(objectToWorld) * aTangent.xyz, aTangent.w * uMirrorSign);
    vUV = aUV;
    vUV2 = aUV2;
    gl_Position = uWorldToClip * world;
}
)GLSL";

const char* const kSurfaceFragment = R"GLSL(
in vec3 vWorldPosition;
in vec3 vWorldNormal;
in vec4 vWorldTangent;
in vec2 vUV;
in vec2 vUV2;

layout(location = 0) out vec4 fragColor;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform mat4 _MainRotation;
uniform sampler2D _DetailAlbedoMap;
uniform vec4 _DetailAlbedoMap_ST;
uniform mat4 _DetailRotation;
uniform sampler2D _LightMap;
uniform vec4 _LightMap_ST;
uniform sampler2D _BumpMap;
uniform float _BumpScale;
uniform float _Cutoff;
uniform float _Glossiness;
uniform float _Metallic;
uniform float _SpecularHighlights;
uniform float _GlossyReflections;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadowMap;
uniform float uShadowStrength;
uniform float uShadowSoftness;
uniform float uShadowNormalOffset;
uniform sampler2D uContactMap;
uniform vec4 uContactArea;
uniform vec3 uContactHeight;
uniform float uOpaque;
uniform float uToneMap;
uniform float uExposure;

const float PI = 3.14159265;

vec2 PlaceUV(vec2 uv, vec4 scaleOffset, mat4 rotation) {
    return (rotation * vec4(uv * scaleOffset.xy + scaleOffset.zw, 0.0, 1.0)).xy;
}

// sRGB picture values to linear light and back.
vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

// A filmic curve (the common fitted form): a toe that keeps shadows rich, a shoulder that rolls
// bright sunlit faces off instead of clipping them.
vec3 Filmic(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

#if defined(SOFT_SHADOWS) || defined(NARROW_SHADOWS)
float ShadowTap(vec2 uv, float depth) { return texture(uShadowMap, vec3(uv, depth)); }

// 1 where the sun reaches the point, down to 1 - uShadowStrength in full shadow. The software
// rasteriser pays for every lookup on every pixel (a branch saves nothing there), so the filter is
// chosen when the program is built, and each comparison already weighs the 2x2 texels around it.
// Narrow filter: one comparison (the map's texels are smaller than a pixel near the product).
// Soft filter: eight comparisons spread over a disc of uShadowSoftness (map units).
float SunVisibility(vec3 worldPosition, vec3 normal) {
    vec4 p = uWorldToShadowMap * vec4(worldPosition + normal * uShadowNormalOffset, 1.0);
    vec3 c = p.xyz / p.w;
    float depth = c.z - 0.0008;
#ifdef SOFT_SHADOWS
    // The disc turns from pixel to pixel (a fixed screen pattern, so pictures stay the same
    // from run to run): the few taps blur into a fine grain instead of showing as copies of
    // the shadow's edge.
    float angle = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * uShadowSoftness;
    float lit = ShadowTap(c.xy + turn * vec2(0.250, 0.000), depth) + ShadowTap(c.xy + turn * vec2(-0.319, 0.292), depth) +
                ShadowTap(c.xy + turn * vec2(0.049, -0.557), depth) + ShadowTap(c.xy + turn * vec2(0.402, 0.525), depth) +
                ShadowTap(c.xy + turn * vec2(-0.739, -0.131), depth) + ShadowTap(c.xy + turn * vec2(0.700, -0.445), depth) +
                ShadowTap(c.xy + turn * vec2(-0.234, 0.870), depth) + ShadowTap(c.xy + turn * vec2(-0.446, -0.859), depth);
    lit *= 0.125;
#else
    float lit = ShadowTap(c.xy, depth);
#endif
    // Outside the map (or beyond its far side) nothing shadows.
    bool inside = c.x >= 0.0 && c.x <= 1.0 && c.y >= 0.0 && c.y <= 1.0 && c.z <= 1.0;
    return inside ? mix(1.0, lit, uShadowStrength) : 1.0;
}
#else
float SunVisibility(vec3 worldPosition, vec3 normal) { return 1.0; }
#endif

// Contact darkening: uContactMap holds, seen from below, the height of the lowest caster over
// each point of the area. Casters just above a point and close beside it hide part of its sky;
// the share of hidden samples darkens the ambient light (1: open sky).
#ifdef CONTACT_SHADOWS
float ContactOcclusion(vec3 p) {
    if (uContactHeight.z <= 0.0 || p.y > uContactHeight.x + uContactHeight.y) return 1.0;
    vec2 centre = (p.xz - uContactArea.xy) * uContactArea.zw;
    if (centre.x < 0.0 || centre.x > 1.0 || centre.y < 0.0 || centre.y > 1.0) return 1.0;
    // Eight samples round the point, on two radii.
    const vec2 ring[8] = vec2[8](vec2(0.1, 0.0), vec2(0.15, 0.15), vec2(0.0, 0.1), vec2(-0.15, 0.15),
                                 vec2(-0.1, 0.0), vec2(-0.15, -0.15), vec2(0.0, -0.1), vec2(0.15, -0.15));
    float hidden = 0.0;
    for (int i = 0; i < 8; ++i) {
        float d = texture(uContactMap, centre + ring[i] * uContactArea.zw).r;
        float above = uContactHeight.x + d * uContactHeight.y - p.y;
        hidden += d < 1.0 && above > -0.01 ? 1.0 - smoothstep(0.0, 0.4, above) : 0.0;
    }
    return 1.0 - uContactHeight.z * hidden / 8.0;
}
#else
float ContactOcclusion(vec3 p) { return 1.0; }
#endif

// The sky and the ground as seen along a direction, blurred towards the hemisphere average as the
// surface gets rougher.
vec3 Environment(vec3 direction, float roughness) {
    float height = direction.y;
    vec3 sharp = height >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(height, 0.6)) : mix(uSkyHorizon, uSkyGround, min(-height * 4.0, 1.0));
    vec3 blurred = mix(uAmbientGround, uAmbientSky, clamp(height * 0.5 + 0.5, 0.0, 1.0));
    return mix(sharp, blurred, roughness);
}

// x to the fifth by multiplying: a general power costs a logarithm and an exponential per pixel.
float Pow5(float x) {
    float x2 = x * x;
    return x2 * x2 * x;
}

vec3 FresnelSchlick(vec3 f0, float cosine) {
    return f0 + (1.0 - f0) * Pow5(1.0 - cosine);
}

void main() {
    vec2 uv = vUV;
    vec2 mainUV = PlaceUV(uv, _MainTex_ST, _MainRotation);
#ifdef PLAIN_COLOUR
    // No picture on the surface: the colour comes already decoded to linear light.
    vec4 albedo = _Color;
#else
    vec4 albedo = _Color * texture(_MainTex, mainUV);
#endif
#ifdef DETAIL_MAP
    albedo.rgb *= texture(_DetailAlbedoMap, PlaceUV(uv, _DetailAlbedoMap_ST, _DetailRotation)).rgb;
#endif
#ifdef ALPHA_TEST
    if (albedo.a < _Cutoff) discard;
#endif
#ifndef PLAIN_COLOUR
    // Colours and textures are sRGB pictures; light is added up in linear light.
    albedo.rgb = ToLinear(albedo.rgb);
#endif
    vec3 normal = normalize(vWorldNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 surfaceNormal = normal;
#ifdef NORMAL_MAP
    vec3 tangent = vWorldTangent.xyz - normal * dot(normal, vWorldTangent.xyz);
    if (dot(tangent, tangent) > 1e-12) {
        tangent = normalize(tangent);
        vec3 bitangent = cross(normal, tangent) * vWorldTangent.w;
        vec3 mapped = texture(_BumpMap, mainUV).xyz * 2.0 - 1.0;
        mapped.xy *= _BumpScale;
        normal = normalize(tangent * mapped.x + bitangent * mapped.y + normal * mapped.z);
    }
#endif
#ifdef LIGHT_MAP
    vec3 lightMap = texture(_LightMap, vUV2 * _LightMap_ST.xy + _LightMap_ST.zw).rgb;
#else
    vec3 lightMap = vec3(1.0);
#endif
#ifdef UNLIT
    float visibility = SunVisibility(vWorldPosition, surfaceNormal);
#ifdef SHADOW_CATCHER
    // Invisible but for the sun's shadow, which darkens what lies behind by the colour's alpha.
    fragColor = vec4(0.0, 0.0, 0.0, (1.0 - visibility) * _Color.a);
#else
    vec3 color = albedo.rgb * lightMap * visibility;
    fragColor = vec4(ToSrgb(color), mix(albedo.a, 1.0, uOpaque));
#endif
#else
    // Metal/roughness: metals have no diffuse part and reflections tinted by their colour; other
    // surfaces reflect 4% head-on, more at grazing angles.
    float metallic = clamp(_Metallic, 0.0, 1.0);
    float roughness = clamp(1.0 - _Glossiness, 0.04, 1.0);
    vec3 diffuseColor = albedo.rgb * (1.0 - metallic);
    vec3 f0 = mix(vec3(0.04), albedo.rgb, metallic);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float nv = max(dot(normal, toEye), 1e-4);

    float nl = max(dot(normal, uLightDirection), 0.0);
    float visibility = SunVisibility(vWorldPosition, surfaceNormal);
    vec3 halfway = normalize(uLightDirection + toEye);
    float nh = max(dot(normal, halfway), 0.0);
    float a2 = roughness * roughness * roughness * roughness;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float ggx = a2 / (PI * d * d);
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    float geometry = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
    vec3 fresnelSun = FresnelSchlick(f0, max(dot(halfway, toEye), 0.0)) * _SpecularHighlights;
    vec3 sun = uLightColor * visibility * nl;
    vec3 direct = sun * (diffuseColor * (1.0 - fresnelSun) + fresnelSun * ggx * geometry * PI);

    float occlusion = ContactOcclusion(vWorldPosition);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5) * occlusion;
    // Reflections of the environment: the rougher, the dimmer the grazing boost.
    vec3 fresnelView = (f0 + (max(vec3(1.0 - roughness), f0) - f0) * Pow5(1.0 - nv)) * _GlossyReflections;
    vec3 reflected = Environment(reflect(-toEye, normal), roughness) * fresnelView * occlusion;
    vec3 color = (diffuseColor * (1.0 - fresnelView) * ambient + direct) * lightMap + reflected * mix(1.0, lightMap.g, 0.5);
    color *= uExposure;
    color = uToneMap > 0.5 ? Filmic(color) : color;
    // Glass and other blended surfaces: what they reflect is not see-through.
    float alpha = mix(albedo.a, 1.0, uOpaque);
    alpha = mix(alpha, 1.0, max(fresnelView.g - f0.g * _GlossyReflections, 0.0));
    fragColor = vec4(ToSrgb(color), alpha);
#endif
}
)GLSL";

const char* const kShadowVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 5) in vec4 aObjectToWorld0;
layout(location = 6) in vec4 aObjectToWorld1;
layout(location = 7) in vec4 aObjectToWorld2;
layout(location = 8) in vec4 aObjectToWorld3;

uniform mat4 uWorldToClip;
uniform vec4 _MainTex_ST;
out vec2 vUV;

void main() {
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    mat4 objectToWorld = mat4(aObjectToWorld0, aObjectToWorld1, aObjectToWorld2, aObjectToWorld3);
    gl_Position = uWorldToClip * (objectToWorld * vec4(aPosition, 1.0));
}
)GLSL";

const char* const kShadowFragment = R"GLSL(
in vec2 vUV;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform mat4 _MainRotation;
uniform float _Cutoff;

void main() {
#ifdef ALPHA_TEST
    float alpha = _Color.a * texture(_MainTex, (_MainRotation * vec4(vUV, 0.0, 1.0)).xy).a;
    if (alpha < _Cutoff) discard;
#endif
}
)GLSL";

// A triangle that covers the screen; the colour follows the height of the view direction.
const char* const kSkyVertex = R"GLSL(
uniform mat4 uClipToWorldDirection;
out vec3 vDirection;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 direction = uClipToWorldDirection * vec4(corner, 1.0, 1.0);
    vDirection = direction.xyz / direction.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)GLSL";

const char* const kSkyFragment = R"GLSL(
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;

uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;

void main() {
    float height = normalize(vDirection).y;
    vec3 color = height >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(height, 0.6)) : mix(uSkyHorizon, uGround, min(-height * 4.0, 1.0));
    fragColor = vec4(color, 1.0);
}
)GLSL";

}  // namespace Engine::ShaderSources
