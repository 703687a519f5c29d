#pragma once
// The build set-up record: the configurations of every application built from the shared code,
// the one exported as "AppCfg", and where their application-specific resources lie.
#include <string>
#include <vector>

#include "io/AppConfiguration.h"

class AppConfigurationsClass {
public:
    // Picture resources of the build set-up.
    std::string playerSettingsAppIcon;
    std::string playerSettingsAppSplash;
    AppConfiguration exportedAppConfiguration;
    std::string appSpecificResourcesRoot;
    bool defaultToEngineAppSetup = false;
    std::vector<AppConfiguration> configurations;
    // Where the catalogue lies in the source tree.
    std::string editorDbPath = "StreamingAssets/db/";
    std::vector<std::string> editorTestPathsToDelete;

    // appSpecificResourcesRoot, a "/" unless it ends with one, and the appID of configuration
    // `index`: "res/" or "res" with "A" give "res/A". An index outside the list gives "" (an
    // error line).
    std::string GetAppSpecificResourcesPath(int index) const;
};
