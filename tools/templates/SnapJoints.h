#pragma once
// The shared snap joints the product sockets are given by name ("SideJoint_Left" ...), written as
// small JSON resources: { "kind": "SideJoint", "id", "connectsToIDs" (ids joined by ";"),
// "description" }. Which joints mate:
//   Left <-> Right        the ends of gates, walls and fence sections (outer post faces)
//   LeftK <-> RightK      sliding gates and the depth sockets of walls
//   LeftC <-> RightC      fence and screen sections sharing a post
//   LeftGC <-> RightGC    railings sharing a post
//   LeftM, RightM         the top corners of a low wall take the left or right end of a section
#include <string>
#include <utility>
#include <vector>

namespace Quorvel::Templates {

class SnapJoints {
public:
    // (resource name, JSON text) for every joint, in a fixed order.
    static std::vector<std::pair<std::string, std::string>> All();
};

}  // namespace Quorvel::Templates
