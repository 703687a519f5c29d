#pragma once
// The canonical text dump of a project file as read: one "path=value" line per value in field
// order ("elementList[0].modifications.idList[2]=\"Forme\""), "path.count=N" before an array's
// items, "path=null" for a null field or item, vectors as "x y z". Used by the projectxml tool and
// to compare what two readers, or a reader and a writer, make of a file.
#include <string>
#include <string_view>

#include "project/SerializableXProject.h"

namespace Configurator::ProjectDump {

std::string Dump(const SerializableXProject& project);

// Shared dump spellings: a string in double quotes with \\, \", \n, \r, \t and \uXXXX escaped,
// or null; a float in the round-trip form with "Infinity" and "-Infinity".
std::string QuotedText(const NullableText& text);
std::string FloatText(float value);

}  // namespace Configurator::ProjectDump
