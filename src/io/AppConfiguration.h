#pragma once
// The configuration record of one build, the resource "AppCfg" (a JSON object, e.g.
// Resources/AppCfg.json): the application's identity, the shipped files to extract at start
// and a bag of named settings that interface components read.
//
//   { "appID": "garden", "appName": "...", "companyName": "...", "appIconText": "...",
//     "bundleID": "...", "bundleVersion": "1.0.0", "bundleVersionCodeOffset": 0, "buildCode": "...",
//     "appIcon": "<picture path>", "appSplash": "<picture path>",
//     "copyActions": [ { "id": "", "from": "", "to": "", "action": 0 } ],
//     "streamingAssetsToExtract": [ { "id": "", "sourceFilePath": "", "destinationFilePath": "" } ],
//     "strings": { "<setting id>": "<value>", ... },
//     "dbFile": "", "dbSettingsAsset": "", "tables": [ "" ] }
//
// Every member is optional. Settings keep their order; numbers and booleans among them are kept
// as their JSON text. A member of the wrong type makes the whole record unreadable.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/CopyData.h"
#include "io/StreamingAssetsExtractor.h"
#include "params/StandardEvents.h"
#include "params/StringParameters.h"

class AppConfiguration {
public:
    static constexpr std::string_view resourceName = "AppCfg";

    std::string appID;
    // Picture resources of the build set-up.
    std::string appIcon;
    std::string appSplash;
    std::string appIconText;
    std::string appName;
    std::string companyName;
    std::string bundleID;
    std::string bundleVersion = "1.0.0";
    std::int32_t bundleVersionCodeOffset = 0;
    std::string buildCode;
    std::vector<Quorvel::IO::CopyData> copyActions;
    std::vector<StreamingAssetsExtractor::FilePathDuo> streamingAssetsToExtract;
    Quorvel::DynamicParameters::StringParameters strings;
    // Catalogue build settings.
    std::string dbFile;
    std::string dbSettingsAsset;
    std::vector<std::string> tables;
    // Not used at run time.
    std::vector<Quorvel::StandardEvents::BasicEvent> uEvents;

    // The record from its JSON text; nullopt with `error` set when the text is no such record.
    static std::optional<AppConfiguration> FromJson(std::string_view text, std::string& error);
    // The resource "AppCfg" (cached by Resources); null when there is none or it cannot be read
    // (an error line then).
    static std::shared_ptr<const AppConfiguration> Load();
};
