#pragma once
// Typed reading of template entries (JSON objects): a missing field gives the fallback, a field of
// the wrong type throws FormatError naming it. Used by the template loader's builders.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vector3.h"

namespace Configuration::TemplateJson {

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The field, or none when the object has no such key (or is not an object).
const nlohmann::json* Field(const nlohmann::json& object, const char* key);

std::string Text(const nlohmann::json& object, const char* key, const std::string& fallback = std::string());
float Number(const nlohmann::json& object, const char* key, float fallback);
int Integer(const nlohmann::json& object, const char* key, int fallback);
bool Flag(const nlohmann::json& object, const char* key, bool fallback);
Engine::Vector3 Vector(const nlohmann::json& object, const char* key, const Engine::Vector3& fallback);
Engine::Vector3 ToVector(const nlohmann::json& value, const std::string& what);
// The array under key (an empty one when missing).
const nlohmann::json& Array(const nlohmann::json& object, const char* key);
// The [id, value] pairs of an array field, in order; ids are texts.
std::vector<std::pair<std::string, const nlohmann::json*>> Pairs(const nlohmann::json& object, const char* key);

}  // namespace Configuration::TemplateJson
