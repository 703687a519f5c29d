#pragma once
// Reads a plain-record XML document (the project and product files) into its element tree.
// The files come from other installations and from users, so the reader is strict about size and
// nesting, refuses document type declarations (no entity of any kind is defined or fetched) and
// reports every fault as a sentence instead of a partial tree. Takes UTF-8 with or without a
// byte-order mark (and UTF-16 with one), "\n" or "\r\n" line ends; a carriage return inside a
// text reads as a line break, as the writer writes it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serialization/XmlElement.h"

namespace Engine::Xml {

struct XmlReadLimits {
    std::size_t maxBytes = std::size_t{32} << 20;
    int maxDepth = 64;
    std::size_t maxElements = std::size_t{1} << 21;
};

struct XmlReadResult {
    std::optional<XmlElement> root;
    // Why there is no root: a short sentence naming the place of the fault.
    std::string error;
};

XmlReadResult ReadXmlDocument(std::string_view bytes, const XmlReadLimits& limits = {});

inline constexpr std::string_view kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

}  // namespace Engine::Xml
