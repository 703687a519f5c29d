#include "platform/render/RenderSettings.h"

#include "platform/core/StaticState.h"

namespace Engine {

Color RenderSettings::ambientSkyColor;
Color RenderSettings::skyTopColor;
Color RenderSettings::skyHorizonColor;
Color RenderSettings::skyGroundColor;
float RenderSettings::shadowDistance;
int RenderSettings::shadowResolution;

void RenderSettings::Reset() {
    ambientSkyColor = Color(0.35f, 0.37f, 0.4f, 1.0f);
    skyTopColor = Color(0.33f, 0.52f, 0.82f, 1.0f);
    skyHorizonColor = Color(0.78f, 0.84f, 0.9f, 1.0f);
    skyGroundColor = Color(0.38f, 0.36f, 0.33f, 1.0f);
    shadowDistance = 60.0f;
    shadowResolution = 2048;
}

namespace {
const bool registered = [] {
    RenderSettings::Reset();
    return StaticState::Register(&RenderSettings::Reset);
}();
}  // namespace

}  // namespace Engine
