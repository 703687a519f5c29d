/*
 * Turns JSON text into joints and keeps one shared instance per resource name. Load answers from
 * the cache or else reads the text and passes it to Parse, which builds the joint or returns null
 * with a reason. Parse touches neither the cache nor the log; storing and reporting are left to
 * Load.
 */
#include "placement/SnapJointLibrary.h"

#include <map>

#include <nlohmann/json.hpp>

#include "placement/SnapJoint.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/resources/Resources.h"

namespace Snaploom {

namespace {
std::map<std::string, std::shared_ptr<SnapJoint>>& Cache() {
    // Built on first use, so it exists even if another static initialiser asks for it early.
    static std::map<std::string, std::shared_ptr<SnapJoint>> cache;
    return cache;
}
// Clearing drops only the cache's share: a joint still held through a shared_ptr lives on, and the
// next Load of its name makes a new instance.
const bool registered = Engine::StaticState::Register([] { Cache().clear(); });

bool Text(const nlohmann::json& object, const char* key, std::string& value) {
    const auto found = object.find(key);
    // A missing key and a value that is not a string both count as absent, and `value` is left
    // untouched.
    if (found == object.end() || !found->is_string()) return false;
    value = found->get<std::string>();
    return true;
}
}  // namespace

std::shared_ptr<SnapJoint> SnapJointLibrary::Parse(std::string_view text, const std::string& name, std::string& error) {
    // The final false turns exceptions off, so malformed text yields a discarded value that the
    // next check catches.
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    std::string kind;
    if (!Text(json, "kind", kind)) {
        error = "no \"kind\"";
        return nullptr;
    }
    std::shared_ptr<SnapJoint> joint;
    if (kind == "SideJoint") {
        auto side = std::make_shared<SideJoint>();
        if (!Text(json, "id", side->id) || !Text(json, "connectsToIDs", side->connectsToIDs)) {
            error = "a side joint needs the texts \"id\" and \"connectsToIDs\"";
            return nullptr;
        }
        joint = side;
    } else if (kind == "SelfMatchingJoint") {
        joint = std::make_shared<SelfMatchingJoint>();
    } else if (kind == "UniversalJoint") {
        joint = std::make_shared<UniversalJoint>();
    } else if (kind == "SnapJoint") {
        joint = std::make_shared<SnapJoint>();
    } else {
        error = "unknown joint kind \"" + kind + "\"";
        return nullptr;
    }
    joint->name = name;
    return joint;
}

std::shared_ptr<SnapJoint> SnapJointLibrary::Load(const std::string& resourceName) {
    if (const auto found = Cache().find(resourceName); found != Cache().end()) return found->second;
    const auto text = Engine::Resources::LoadText(resourceName);
    if (!text) {
        Engine::Log::Error("Snaploom: no joint resource " + resourceName);
        return nullptr;
    }
    std::string error;
    auto joint = Parse(*text, resourceName, error);
    if (!joint) {
        Engine::Log::Error("Snaploom: joint " + resourceName + " refused: " + error);
        return nullptr;
    }
    // Only successes are stored, so a missing or refused resource is read and reported again at
    // each request.
    Cache()[resourceName] = joint;
    return joint;
}

}  // namespace Snaploom
