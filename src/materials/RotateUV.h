#pragma once
// Turns the main and detail textures of its object's shared material by fixed angles about a
// centre in texture space, every frame (the shader reads "_MainRotation" and "_DetailRotation").
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Quorvel::Tools {

class RotateUV : public Engine::ComponentOf<RotateUV> {
public:
    Engine::Vector2 offset;
    Engine::Vector2 tiling;
    // When not 0, the angle of both channels.
    float rotation = 0.0f;
    float mainRotation = 45.0f;
    float detailRotation = 45.0f;
    Engine::Vector3 rotOffset{0.5f, 0.5f, 0.0f};

    // T(rotOffset) * R * T(-rotOffset), R the turn about z with scale (tiling.x, tiling.y, 0).
    void SetParameters(const std::string& texChannel, const std::string& uvID, float angle);

protected:
    void Update() override;
};

// Spins the textures of its object's own material: rotateSpeed degrees per second since start,
// in "_TextureRotation", "_MainRotation" and "_DetailRotation".
class RotatingTextureHandler : public Engine::ComponentOf<RotatingTextureHandler> {
public:
    float rotateSpeed = 30.0f;

protected:
    void Update() override;
};

}  // namespace Quorvel::Tools
