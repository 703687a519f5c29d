#pragma once
// Writes a plain-record XML document in the layout other installations write and expect: UTF-8
// with a byte-order mark, the declaration '<?xml version="1.0" encoding="utf-8"?>', the root with
// the xsd and xsi namespace declarations, one element per line indented by two spaces, empty
// elements as "<name />", null items as '<name xsi:nil="true" />', only "&", "<" and ">" escaped
// in texts, "\n" line ends and no line end after the root's closing tag.
#include <string>

#include "platform/serialization/XmlElement.h"

namespace Engine::Xml {

std::string WriteXmlDocument(const XmlElement& root);

}  // namespace Engine::Xml
