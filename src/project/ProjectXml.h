#pragma once
// The element tree of a project file and back. Reading follows the rules of the files written by
// other installations: elements matched by name in any order, unknown ones skipped at any depth, a
// repeated field keeps its first value (an array its last), a missing field keeps its default,
// a malformed number or boolean makes the whole document fail.
#include <string>

#include "platform/math/Vector3.h"
#include "platform/serialization/XmlElement.h"
#include "project/SerializableXProject.h"

namespace Configurator::ProjectXml {

Engine::Xml::XmlElement ToElement(const SerializableXProject& project);
// False with `error` naming the faulty element when a value does not read.
bool FromElement(const Engine::Xml::XmlElement& root, SerializableXProject& project, std::string& error);

// Shared with the product descriptions. A vector present in the file starts from zero, as a fresh
// value does; one left out keeps the value it had. A float that does not read sets `error`.
void AddVector(Engine::Xml::XmlElement& parent, const char* name, const Engine::Vector3& v);
bool ReadVector(const Engine::Xml::XmlElement& parent, const char* name, Engine::Vector3& v, std::string& error);
bool ReadFloat(const Engine::Xml::XmlElement& parent, const char* name, float& value, std::string& error);
void AddSceneData(Engine::Xml::XmlElement& parent, const char* name, const SceneData& scene);
bool ReadSceneData(const Engine::Xml::XmlElement& element, SceneData& scene, std::string& error);
void AddStringArray(Engine::Xml::XmlElement& parent, const char* name, const NullableTextArray& array);
NullableTextArray ReadStringArray(const Engine::Xml::XmlElement& element);

}  // namespace Configurator::ProjectXml
