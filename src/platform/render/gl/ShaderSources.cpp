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
uniform float _uvOrientation;
uniform float _Cutoff;
uniform float _Glossiness;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowNormalOffset;
uniform float uOpaque;

vec2 PlaceUV(vec2 uv, vec4 scaleOffset, mat4 rotation) {
    return (rotation * vec4(uv * scaleOffset.xy + scaleOffset.zw, 0.0, 1.0)).xy;
}

// 1 where the sun reaches the point, down to 1 - uShadowStrength in full shadow. Percentage-closer
// filtering over the 3x3 texels around the point: four taps of the comparing sampler half a texel
// off the centre, each of them a bilinear 2x2 test, weigh the nine texels as a tent.
float SunVisibility(vec3 worldPosition, vec3 normal) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec4 p = uWorldToShadowMap * vec4(worldPosition + normal * uShadowNormalOffset, 1.0);
    vec3 c = p.xyz / p.w;
    if (c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0 || c.z > 1.0) return 1.0;
    float depth = c.z - 0.0008;
    float half_texel = 0.5 * uShadowTexel;
    float lit = texture(uShadowMap, vec3(c.xy + vec2(-half_texel, -half_texel), depth));
    lit += texture(uShadowMap, vec3(c.xy + vec2(half_texel, -half_texel), depth));
    lit += texture(uShadowMap, vec3(c.xy + vec2(-half_texel, half_texel), depth));
    lit += texture(uShadowMap, vec3(c.xy + vec2(half_texel, half_texel), depth));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

void main() {
    vec2 uv = _uvOrientation > 0.5 ? vUV.yx : vUV;
    vec2 mainUV = PlaceUV(uv, _MainTex_ST, _MainRotation);
    vec4 albedo = _Color * texture(_MainTex, mainUV);
#ifdef DETAIL_MAP
    albedo.rgb *= texture(_DetailAlbedoMap, PlaceUV(uv, _DetailAlbedoMap_ST, _DetailRotation)).rgb;
#endif
#ifdef ALPHA_TEST
    if (albedo.a < _Cutoff) discard;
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
    float visibility = SunVisibility(vWorldPosition, surfaceNormal);
#ifdef UNLIT
    vec3 color = albedo.rgb * lightMap * visibility;
#else
    float facing = dot(normal, uLightDirection);
    float diffuse = max(facing, 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 halfway = normalize(uLightDirection + toEye);
    float specular = facing > 0.0 ? pow(max(dot(normal, halfway), 0.0), exp2(2.0 + 8.0 * _Glossiness)) * _Glossiness * 0.25 : 0.0;
    // Self-shadowing of faces turned from the sun is already in `diffuse`.
    vec3 sun = uLightColor * visibility;
    vec3 color = (albedo.rgb * (uAmbientColor + sun * diffuse) + sun * specular) * lightMap;
#endif
    fragColor = vec4(color, mix(albedo.a, 1.0, uOpaque));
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
uniform float _uvOrientation;

out vec2 vUV;

void main() {
    vec2 uv = _uvOrientation > 0.5 ? aUV.yx : aUV;
    vUV = uv * _MainTex_ST.xy + _MainTex_ST.zw;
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
