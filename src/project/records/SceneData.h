#pragma once
// The placement of one element of a project, or of the background photo: position, rotation angles
// in degrees about x, y and z, scale, and whether it is shown.
#include "platform/math/Vector3.h"

namespace Configurator {

struct SceneData {
    Engine::Vector3 pos{0.0f, 0.0f, 0.0f};
    Engine::Vector3 rot{0.0f, 0.0f, 0.0f};
    Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    bool isVisible = true;

    void Set(const Engine::Vector3& pPos, const Engine::Vector3& pRot, const Engine::Vector3& pScale, bool pIsVisible) {
        pos = pPos;
        rot = pRot;
        scale = pScale;
        isVisible = pIsVisible;
    }
};

}  // namespace Configurator
