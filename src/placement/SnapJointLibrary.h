#pragma once
// The shared joints, read from their JSON resources ("SideJoint_Left" ...):
//   { "kind": "SideJoint" | "SelfMatchingJoint" | "UniversalJoint" | "SnapJoint",
//     "id", "connectsToIDs" (side joints only), "description" (ignored) }
// Load gives every socket that names the same resource the same joint instance.
#include <memory>
#include <string>
#include <string_view>

namespace Snaploom {

class SnapJoint;

class SnapJointLibrary {
public:
    // None, with the reason in error, for text that is not such a joint.
    static std::shared_ptr<SnapJoint> Parse(std::string_view text, const std::string& name, std::string& error);
    // The joint of a resource (cached); none, with an error line, when it is missing or wrong.
    static std::shared_ptr<SnapJoint> Load(const std::string& resourceName);
};

}  // namespace Snaploom
