#include "platform/render/RenderSettings.h"

#include "platform/core/StaticState.h"

namespace Engine {

Color RenderSettings::ambientSkyColor;
Color RenderSettings::ambientGroundColor;
Color RenderSettings::skyTopColor;
Color RenderSettings::skyHorizonColor;
Color RenderSettings::skyGroundColor;
float RenderSettings::shadowDistance;
int RenderSettings::shadowResolution;
float RenderSettings::shadowSoftness;
bool RenderSettings::softShadows;
int RenderSettings::antialiasing;
bool RenderSettings::contactShadows;
bool RenderSettings::toneMapping;
float RenderSettings::exposure;

void RenderSettings::SetQuality(RenderQuality quality) {
    const bool full = quality == RenderQuality::Full;
    antialiasing = full ? 4 : 1;
    softShadows = full;
    contactShadows = full;
}

void RenderSettings::Reset() {
    ambientSkyColor = Color(0.35f, 0.37f, 0.4f, 1.0f);
    ambientGroundColor = Color(0.2f, 0.19f, 0.18f, 1.0f);
    skyTopColor = Color(0.33f, 0.52f, 0.82f, 1.0f);
    skyHorizonColor = Color(0.78f, 0.84f, 0.9f, 1.0f);
    skyGroundColor = Color(0.38f, 0.36f, 0.33f, 1.0f);
    shadowDistance = 60.0f;
    shadowResolution = 2048;
    shadowSoftness = 0.04f;
    toneMapping = true;
    exposure = 1.0f;
    SetQuality(RenderQuality::Full);
}

namespace {
const bool registered = [] {
    RenderSettings::Reset();
    return StaticState::Register(&RenderSettings::Reset);
}();
}  // namespace

}  // namespace Engine
