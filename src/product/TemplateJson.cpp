#include "product/TemplateJson.h"

namespace Configuration::TemplateJson {

namespace {

[[noreturn]] void Wrong(const char* key, const char* expected) {
    throw FormatError(std::string("\"") + key + "\" is not " + expected);
}

}  // namespace

const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string Text(const nlohmann::json& object, const char* key, const std::string& fallback) {
    const nlohmann::json* field = Field(object, key);
    if (!field) return fallback;
    if (!field->is_string()) Wrong(key, "a text");
    return field->get<std::string>();
}

float Number(const nlohmann::json& object, const char* key, float fallback) {
    const nlohmann::json* field = Field(object, key);
    if (!field) return fallback;
    if (!field->is_number()) Wrong(key, "a number");
    return field->get<float>();
}

int Integer(const nlohmann::json& object, const char* key, int fallback) {
    const nlohmann::json* field = Field(object, key);
    if (!field) return fallback;
    if (!field->is_number_integer()) Wrong(key, "a whole number");
    const auto value = field->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX) Wrong(key, "a 32-bit whole number");
    return static_cast<int>(value);
}

bool Flag(const nlohmann::json& object, const char* key, bool fallback) {
    const nlohmann::json* field = Field(object, key);
    if (!field) return fallback;
    if (!field->is_boolean()) Wrong(key, "true or false");
    return field->get<bool>();
}

Engine::Vector3 ToVector(const nlohmann::json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() || !value[2].is_number())
        throw FormatError(what + " is not a vector of three numbers");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

Engine::Vector3 Vector(const nlohmann::json& object, const char* key, const Engine::Vector3& fallback) {
    const nlohmann::json* field = Field(object, key);
    if (!field) return fallback;
    return ToVector(*field, std::string("\"") + key + "\"");
}

const nlohmann::json& Array(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* field = Field(object, key);
    if (!field) return empty;
    if (!field->is_array()) Wrong(key, "an array");
    return *field;
}

std::vector<std::pair<std::string, const nlohmann::json*>> Pairs(const nlohmann::json& object, const char* key) {
    std::vector<std::pair<std::string, const nlohmann::json*>> pairs;
    for (const nlohmann::json& pair : Array(object, key)) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string())
            throw FormatError(std::string("an entry of \"") + key + "\" is not an [id, value] pair");
        pairs.emplace_back(pair[0].get<std::string>(), &pair[1]);
    }
    return pairs;
}

}  // namespace Configuration::TemplateJson
