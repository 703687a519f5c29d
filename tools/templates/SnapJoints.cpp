#include "templates/SnapJoints.h"

#include <nlohmann/json.hpp>

namespace Quorvel::Templates {

std::vector<std::pair<std::string, std::string>> SnapJoints::All() {
    static const std::vector<std::pair<std::string, std::string>> kJoints = {
        {"Left", "Right;LeftM"},      {"Right", "Left;RightM"},   {"LeftK", "RightK"},     {"RightK", "LeftK"},
        {"LeftC", "RightC;LeftM"},    {"RightC", "LeftC;RightM"}, {"LeftGC", "RightGC"},   {"RightGC", "LeftGC"},
        {"LeftM", "Left;LeftC"},      {"RightM", "Right;RightC"},
    };
    std::vector<std::pair<std::string, std::string>> joints;
    for (const auto& [id, connects] : kJoints) {
        const nlohmann::json joint{{"kind", "SideJoint"}, {"id", id}, {"connectsToIDs", connects}, {"description", "Connects to other side joints"}};
        joints.emplace_back("SideJoint_" + id, joint.dump(2) + "\n");
    }
    return joints;
}

}  // namespace Quorvel::Templates
