#pragma once
// The sun: a directional light shining along its object's forward axis (+Z), with a colour, an
// intensity and optional shadows. The renderer lights the scene with the brightest active sun;
// the ambient sky light is in RenderSettings.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace Engine {

enum class LightType { Directional = 1 };

class Light : public ComponentOf<Light> {
public:
    LightType type = LightType::Directional;
    Color color = Color(1.0f, 0.96f, 0.9f, 1.0f);
    float intensity = 1.0f;
    bool shadows = true;
    // 0: shadows invisible, 1: shadowed surfaces get no sunlight at all.
    float shadowStrength = 0.8f;

    // The direction the light travels, in world space.
    Vector3 GetDirection() const;
};

}  // namespace Engine
