#include "io/AppConfigurationsClass.h"

#include "platform/core/Log.h"

std::string AppConfigurationsClass::GetAppSpecificResourcesPath(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= configurations.size()) {
        Engine::Log::Error("No application configuration number " + std::to_string(index));
        return {};
    }
    std::string path = appSpecificResourcesRoot;
    if (path.empty() || path.back() != '/') path += '/';
    return path + configurations[static_cast<size_t>(index)].appID;
}
