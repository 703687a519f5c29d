#include "templates/OpeningController.h"

#include <nlohmann/json.hpp>

namespace Quorvel::Templates {

std::string OpeningController::Json() {
    using nlohmann::json;
    auto state = [](const char* name, int to, const char* next) {
        return json{{"name", name},
                    {"property", "animationProgress"},
                    {"to", to},
                    {"duration", kDuration},
                    {"transitions", json::array({json{{"to", next}, {"trigger", "toggle"}}})}};
    };
    const json controller{{"parameters", json::array({json{{"name", "toggle"}, {"type", "trigger"}}})},
                          {"defaultState", "Ferme"},
                          {"states", json::array({state("Ferme", 0, "Ouvert"), state("Ouvert", 1, "Ferme")})}};
    return controller.dump(2) + "\n";
}

}  // namespace Quorvel::Templates
