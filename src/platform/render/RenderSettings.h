#pragma once
// Scene-wide lighting settings: the ambient light from the sky and the ground, the sky gradient
// that cameras clearing to the sky show, the reach, resolution and softness of the sun's shadows,
// the tone map, and the costly effects (antialiasing, soft shadows, contact darkening) that a
// slower device switches off. Static state, put back to these start values by
// StaticState::ResetAll.
//
// Light is computed in linear light: material colours and colour textures are sRGB and decoded
// before lighting; the sun, ambient and exposure are linear amounts; the result is tone mapped
// (a filmic curve) and written as sRGB. Sky colours are shown as given.
#include "platform/core/Color.h"

namespace Engine {

// The costly effects, together: Full for desktops, Reduced for tablets and software drawing
// budgets: no multisampling, hard-edged shadows (one filtered comparison per pixel instead of
// eight) and no contact darkening, which together take more than half of a frame's processor
// time on a software rasteriser.
enum class RenderQuality { Full = 0, Reduced = 1 };

struct RenderSettings {
    // Hemisphere ambient: light from above (the sky) on faces turned up, from below (the ground's
    // bounce) on faces turned down, blended between on the others; added to the sun's.
    static Color ambientSkyColor;
    static Color ambientGroundColor;
    // Colours of the sky gradient: straight up, at the horizon, and below it.
    static Color skyTopColor;
    static Color skyHorizonColor;
    static Color skyGroundColor;
    // Shadows are fitted to where the casters' shadows fall, within this distance of a camera.
    static float shadowDistance;
    // Width and height of the shadow map in texels.
    static int shadowResolution;
    // Radius in metres of the filter that blurs the sun's shadow edges (0 or softShadows off: the
    // narrow filter of a few texels).
    static float shadowSoftness;
    static bool softShadows;

    // Samples per pixel of the screen, camera targets and one-off pictures (1: no antialiasing);
    // drivers that offer fewer give fewer.
    static int antialiasing;
    // Darkening where parts meet the ground (the sky hidden by casters just above and beside a
    // point, from a map of the casters seen from below).
    static bool contactShadows;
    // Filmic tone map of the linear light, after this exposure factor; off, linear light is only
    // clamped (for checks of exact colours).
    static bool toneMapping;
    static float exposure;

    // Sets antialiasing, softShadows and contactShadows for the quality.
    static void SetQuality(RenderQuality quality);

    static void Reset();
};

}  // namespace Engine
