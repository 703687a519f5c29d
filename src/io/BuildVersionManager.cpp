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

std::optional<std::vector<BuildVersionManager::ManifestEntry>> BuildVersionManager::ParseManifest(std::string_view text,
                                                                                                   std::string& error) {
    using Json = nlohmann::ordered_json;
    error = Engine::JsonLimits::DepthError(text);
    if (!error.empty()) return std::nullopt;
    Json manifest;
    try {
        manifest = Json::parse(text);
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!manifest.is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    std::vector<ManifestEntry> entries;
    for (auto it = manifest.begin(); it != manifest.end(); ++it) {
        std::optional<std::string> value;
        if (it.value().is_string()) {
            value = it.value().get<std::string>();
        } else if (!it.value().is_null()) {
            value = it.value().dump();
        }
        entries.emplace_back(it.key(), std::move(value));
    }
    return entries;
}

bool BuildVersionManager::ReadManifest() {
    if (manifestRead) return true;
    const auto text = Engine::Resources::LoadText(manifestResource);
    if (!text) return false;
    std::string error;
    auto entries = ParseManifest(*text, error);
    if (!entries) {
        Engine::Log::Error("Build manifest cannot be read: " + error);
        return false;
    }
    // The dictionary keeps the whole value; the log line shows its beginning.
    for (const auto& [key, value] : *entries)
        Engine::Log::Info("Key: " + key + ", Value: " + (value ? Engine::JsonLimits::Excerpt(*value, kLoggedValueBytes) : "null"));
    manifestDictionary = std::move(*entries);
    manifestRead = true;
    return true;
}

void BuildVersionManager::LaunchEvents() {
    onFull.Invoke(ApplicationVersion());
    onVR.Invoke(false);
}
