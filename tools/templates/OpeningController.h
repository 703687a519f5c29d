#pragma once
// The animator controller that opens and closes products ("anim/Portail.controller"): the trigger
// "toggle" moves the property "animationProgress" from wherever it stands to 1 (state "Ouvert")
// or back to 0 (state "Ferme", the default), in `kDuration` seconds.
#include <string>

namespace Quorvel::Templates {

class OpeningController {
public:
    static constexpr const char* kResourcePath = "anim/Portail.controller";
    static constexpr float kDuration = 2.0f;

    static std::string Json();
};

}  // namespace Quorvel::Templates
