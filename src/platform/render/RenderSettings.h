#pragma once
// Scene-wide lighting settings: the ambient light from the sky, the sky gradient that cameras
// clearing to the sky show, and the reach and resolution of the sun's shadows. Static state, put
// back to these start values by StaticState::ResetAll.
#include "platform/core/Color.h"

namespace Engine {

struct RenderSettings {
    // Light that reaches every surface from all around (the sky), added to the sun's.
    static Color ambientSkyColor;
    // Colours of the sky gradient: straight up, at the horizon, and below it.
    static Color skyTopColor;
    static Color skyHorizonColor;
    static Color skyGroundColor;
    // Shadows are fitted to what a camera sees up to this distance.
    static float shadowDistance;
    // Width and height of the shadow map in texels.
    static int shadowResolution;

    static void Reset();
};

}  // namespace Engine
