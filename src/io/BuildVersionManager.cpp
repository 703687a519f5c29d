#include "io/BuildVersionManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/resources/JsonLimits.h"
#include "platform/resources/Resources.h"

#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "0.0.0"
#endif

std::vector<BuildVersionManager::ManifestEntry> BuildVersionManager::manifestDictionary;
bool BuildVersionManager::manifestRead = false;

namespace {
constexpr std::size_t kLoggedValueBytes = 200;

const bool registered = Engine::StaticState::Register([] {
    BuildVersionManager::manifestDictionary.clear();
    BuildVersionManager::manifestRead = false;
});
}  // namespace

std::string BuildVersionManager::ApplicationVersion() { return QUORVEL_VERSION; }

void BuildVersionManager::Start() {
    ReadManifest();
    LaunchEvents();
}

bool BuildVersionManager::ReadManifest() {
    if (manifestRead) return true;
    const auto text = Engine::Resources::LoadText(manifestResource);
    if (!text) return false;
    using Json = nlohmann::ordered_json;
    if (const std::string tooDeep = Engine::JsonLimits::DepthError(*text); !tooDeep.empty()) {
        Engine::Log::Error("Build manifest cannot be read: " + tooDeep);
        return false;
    }
    Json manifest;
    try {
        manifest = Json::parse(*text);
    } catch (const Json::exception& e) {
        Engine::Log::Error(std::string("Build manifest cannot be read: ") + e.what());
        return false;
    }
    if (!manifest.is_object()) {
        Engine::Log::Error("Build manifest cannot be read: it is not a JSON object");
        return false;
    }
    manifestDictionary.clear();
    for (auto it = manifest.begin(); it != manifest.end(); ++it) {
        std::optional<std::string> value;
        if (it.value().is_string()) {
            value = it.value().get<std::string>();
        } else if (!it.value().is_null()) {
            value = it.value().dump();
        }
        // The dictionary keeps the whole value; the log line shows its beginning.
        Engine::Log::Info("Key: " + it.key() + ", Value: " + (value ? Engine::JsonLimits::Excerpt(*value, kLoggedValueBytes) : "null"));
        manifestDictionary.emplace_back(it.key(), std::move(value));
    }
    manifestRead = true;
    return true;
}

void BuildVersionManager::LaunchEvents() {
    onFull.Invoke(ApplicationVersion());
    onVR.Invoke(false);
}
