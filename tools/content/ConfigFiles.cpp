#include "content/ConfigFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Quorvel::Content {

namespace {

using Json = nlohmann::ordered_json;

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Json ReadRecord(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigError(file.string() + ": cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        Json record = Json::parse(text);
        if (!record.is_object()) throw ConfigError(file.string() + ": the file must hold a JSON object");
        return record;
    } catch (const Json::exception& error) {
        throw ConfigError(file.string() + ": " + error.what());
    }
}

void ReplaceVersion(Json& value, const std::string& version) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (std::size_t at = text.find(ConfigFiles::versionMark); at != std::string::npos;
             at = text.find(ConfigFiles::versionMark, at + version.size())) {
            text.replace(at, std::string(ConfigFiles::versionMark).size(), version);
        }
        value = text;
    } else if (value.is_structured()) {
        for (Json& item : value) ReplaceVersion(item, version);
    }
}

// A picture resource path must name a generated PNG or JPEG below Resources/.
void RequirePicture(const ContentFiles& files, const std::string& where, const Json& value) {
    if (!value.is_string()) throw ConfigError(where + " must be a picture resource path");
    const std::string path = value.get<std::string>();
    if (!files.Contains("Resources/" + path + ".png") && !files.Contains("Resources/" + path + ".jpg")) {
        throw ConfigError(where + ": no generated picture " + path);
    }
}

std::string Text(const Json& record) { return record.dump(2) + "\n"; }

}  // namespace

std::string ConfigFiles::AddAll(const std::filesystem::path& configFolder, const std::string& version, ContentFiles& files,
                                std::size_t& count) {
    count = 0;
    try {
        const std::filesystem::path appFile = configFolder / "AppCfg.json";
        Json app = ReadRecord(appFile);
        ReplaceVersion(app, version);
        for (const char* picture : {"appIcon", "appSplash"}) {
            if (app.contains(picture)) RequirePicture(files, appFile.string() + ": \"" + picture + "\"", app[picture]);
        }
        if (app.contains("strings") && !app["strings"].is_object()) throw ConfigError(appFile.string() + ": \"strings\" must be an object");

        const std::filesystem::path galleryFile = configFolder / "AppGallery.json";
        const Json gallery = ReadRecord(galleryFile);
        if (!gallery.contains("galleryItems") || !gallery["galleryItems"].is_array()) {
            throw ConfigError(galleryFile.string() + ": \"galleryItems\" must be a list");
        }
        for (const Json& item : gallery["galleryItems"]) RequirePicture(files, galleryFile.string() + ": an item of \"galleryItems\"", item);

        if (!files.Add(appConfigPath, Text(app)) || !files.Add(galleryPath, Text(gallery))) {
            throw ConfigError("the configuration files are made twice");
        }
        Json manifest;
        manifest["projectName"] = "Quorvel";
        manifest["version"] = version;
        manifest["content"] = "demo";
        manifest["catalogue"] = "catalogue.db";
        // The files shipped besides the manifest itself.
        manifest["files"] = files.Files().size();
        if (!files.Add(manifestPath, Text(manifest))) throw ConfigError("the build manifest is made twice");
        count = 3;
    } catch (const ConfigError& error) {
        return error.what();
    }
    return {};
}

}  // namespace Quorvel::Content
