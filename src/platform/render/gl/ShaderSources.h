#pragma once
// GLSL of the built-in programs, without version lines (see ComposeShaderSource). The surface
// program understands the Standard material slots; its variants are chosen by defines:
//   NORMAL_MAP   "_BumpMap" perturbs the normal (material keyword "_NORMALMAP")
//   DETAIL_MAP   "_DetailAlbedoMap" has a texture (without one it would multiply by white)
//   LIGHT_MAP    "_LightMap" has a texture
//   ALPHA_TEST   fragments with alpha below "_Cutoff" are dropped ("_ALPHATEST_ON")
//   UNLIT        colour without sun and ambient light; shadows still darken it ("Unlit" shader)
//
// Texture coordinates of the main and detail maps: the first uv set, scaled and offset by the slot
// (uv * scale + offset), then multiplied
// as (u, v, 0, 1) by the slot's rotation matrix ("_MainRotation", "_DetailRotation"), so a
// matrix that turns about the texture centre is T(0.5) * R * T(-0.5). "_BumpMap" follows the main
// map's coordinates; "_LightMap" reads the second uv set with its own scale and offset.
// "_uvOrientation" is the pattern's angle in degrees, kept for the texture placement, which
// passes it to the shader through the two rotation matrices; it turns nothing by itself.
// Lighting (the lit variants): linear light, metal/roughness. "_Color" and the main and detail maps
// are sRGB; "_Metallic" (0..1) and "_Glossiness" (smoothness, 1 - roughness) choose the
// reflection; "_SpecularHighlights" and "_GlossyReflections" (1 unless a material sets 0) switch
// the sun's highlight and the reflected sky off. Ambient light comes from a hemisphere (sky above,
// ground below) darkened by contact occlusion; the result is tone mapped and written as sRGB.
// The unlit variant decodes and encodes only, so its colours come out as given.
namespace Engine::ShaderSources {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace Engine::ShaderSources
