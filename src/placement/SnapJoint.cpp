/*
 * Decides which joints may mate, by exact type for the default rule and by an id search for side
 * joints.
 */
#include "placement/SnapJoint.h"

#include <typeinfo>

namespace Snaploom {

bool SnapJoint::CanConnectTo(const SnapJoint& other, const SnapSocket*, const SnapSocket*) const {
    return typeid(other) == typeid(*this);
}

// The test runs one way: this joint's id is sought in the other's list. Id "A" against "B;A" fails
// on "B", then succeeds on "A".
bool SideJoint::CanConnectTo(const SnapJoint& other, const SnapSocket*, const SnapSocket*) const {
    const auto* side = dynamic_cast<const SideJoint*>(&other);
    if (!side) return false;
    // Every piece between two ";" counts, empty ones included, and must equal the id exactly.
    const std::string& list = side->connectsToIDs;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find(';', start);
        const std::string piece = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece == id) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

}  // namespace Snaploom
