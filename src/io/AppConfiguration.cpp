#include "io/AppConfiguration.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/resources/JsonLimits.h"
#include "platform/resources/Resources.h"

namespace {

using Json = nlohmann::ordered_json;

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

void ReadString(const Json& object, const char* name, std::string& field) {
    const Json* value = Member(object, name);
    if (!value) return;
    if (!value->is_string()) throw RecordError(std::string("\"") + name + "\" is not a text");
    field = value->get<std::string>();
}

const Json* ReadArray(const Json& object, const char* name) {
    const Json* value = Member(object, name);
    if (value && !value->is_array()) throw RecordError(std::string("\"") + name + "\" is not a list");
    return value;
}

const Json& RequireObject(const Json& value, const char* what) {
    if (!value.is_object()) throw RecordError(std::string("an entry of \"") + what + "\" is not an object");
    return value;
}

// A setting's value: texts as they are, numbers and booleans as their JSON text.
std::string SettingText(const std::string& id, const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    throw RecordError("setting \"" + Engine::JsonLimits::Excerpt(id, 80) + "\" is not a text, number or boolean");
}

Quorvel::IO::CopyData::Action ReadAction(const Json& value) {
    using Action = Quorvel::IO::CopyData::Action;
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= 0 && number <= 2) return static_cast<Action>(number);
    } else if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "Copy") return Action::Copy;
        if (name == "Replace") return Action::Replace;
        if (name == "Move") return Action::Move;
    }
    throw RecordError("unknown copy action: " + Engine::JsonLimits::Describe(value));
}

AppConfiguration ReadRecord(const Json& root) {
    if (!root.is_object()) throw RecordError("the record is not a JSON object");
    AppConfiguration record;
    ReadString(root, "appID", record.appID);
    ReadString(root, "appIcon", record.appIcon);
    ReadString(root, "appSplash", record.appSplash);
    ReadString(root, "appIconText", record.appIconText);
    ReadString(root, "appName", record.appName);
    ReadString(root, "companyName", record.companyName);
    ReadString(root, "bundleID", record.bundleID);
    ReadString(root, "bundleVersion", record.bundleVersion);
    ReadString(root, "buildCode", record.buildCode);
    ReadString(root, "dbFile", record.dbFile);
    ReadString(root, "dbSettingsAsset", record.dbSettingsAsset);
    if (const Json* offset = Member(root, "bundleVersionCodeOffset")) {
        if (!offset->is_number_integer()) throw RecordError("\"bundleVersionCodeOffset\" is not an integer");
        const auto value = offset->get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) throw RecordError("\"bundleVersionCodeOffset\" is out of range");
        record.bundleVersionCodeOffset = static_cast<std::int32_t>(value);
    }
    if (const Json* list = ReadArray(root, "copyActions")) {
        for (const Json& item : *list) {
            const Json& object = RequireObject(item, "copyActions");
            Quorvel::IO::CopyData copy;
            ReadString(object, "id", copy.id);
            ReadString(object, "from", copy.from);
            ReadString(object, "to", copy.to);
            if (const Json* action = Member(object, "action")) copy.action = ReadAction(*action);
            record.copyActions.push_back(std::move(copy));
        }
    }
    if (const Json* list = ReadArray(root, "streamingAssetsToExtract")) {
        for (const Json& item : *list) {
            const Json& object = RequireObject(item, "streamingAssetsToExtract");
            StreamingAssetsExtractor::FilePathDuo duo;
            ReadString(object, "id", duo.id);
            ReadString(object, "sourceFilePath", duo.sourceFilePath);
            ReadString(object, "destinationFilePath", duo.destinationFilePath);
            record.streamingAssetsToExtract.push_back(std::move(duo));
        }
    }
    if (const Json* list = ReadArray(root, "tables")) {
        for (const Json& item : *list) {
            if (!item.is_string()) throw RecordError("an entry of \"tables\" is not a text");
            record.tables.push_back(item.get<std::string>());
        }
    }
    if (const Json* strings = Member(root, "strings")) {
        if (!strings->is_object()) throw RecordError("\"strings\" is not an object");
        for (auto it = strings->begin(); it != strings->end(); ++it) {
            if (it.value().is_null()) continue;
            record.strings.Register(it.key(), SettingText(it.key(), it.value()));
        }
    }
    return record;
}

}  // namespace

std::optional<AppConfiguration> AppConfiguration::FromJson(std::string_view text, std::string& error) {
    error = Engine::JsonLimits::DepthError(text);
    if (!error.empty()) return std::nullopt;
    try {
        return ReadRecord(Json::parse(text));
    } catch (const Json::exception& e) {
        error = e.what();
    } catch (const RecordError& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::shared_ptr<const AppConfiguration> AppConfiguration::Load() {
    return Engine::Resources::Load<AppConfiguration>(
        resourceName, Engine::Resources::TextExtensions(),
        [](const std::vector<std::uint8_t>& bytes, std::string& error) -> std::shared_ptr<const AppConfiguration> {
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
            auto record = FromJson(text, error);
            if (!record) return nullptr;
            return std::make_shared<const AppConfiguration>(std::move(*record));
        });
}
