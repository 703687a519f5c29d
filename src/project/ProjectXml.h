#pragma once
// The element tree of a project file and back. Reading follows the rules of the files written by
// other installations: elements matched by name in any order, unknown ones skipped at any depth, a
// repeated field keeps its first value (an array its last), a missing field keeps its default,
// a malformed number or boolean makes the whole document fail.
#include <string>

#include "platform/serialization/XmlElement.h"
#include "project/SerializableXProject.h"

namespace Configurator::ProjectXml {

Engine::Xml::XmlElement ToElement(const SerializableXProject& project);
// False with `error` naming the faulty element when a value does not read.
bool FromElement(const Engine::Xml::XmlElement& root, SerializableXProject& project, std::string& error);

// Shared with the product descriptions: a scene record and a vector.
void AddSceneData(Engine::Xml::XmlElement& parent, const char* name, const SceneData& scene);
bool ReadSceneData(const Engine::Xml::XmlElement& element, SceneData& scene, std::string& error);
void AddStringArray(Engine::Xml::XmlElement& parent, const char* name, const NullableTextArray& array);
NullableTextArray ReadStringArray(const Engine::Xml::XmlElement& element);

}  // namespace Configurator::ProjectXml
