#include "platform/serialization/XmlDocumentReader.h"

#include <pugixml.hpp>

#include <cstring>
#include <utility>
#include <vector>

namespace Engine::Xml {
namespace {

// The namespace bindings in force at an element: its default namespace and its prefixes.
struct Scope {
    std::string defaultNamespace;
    std::vector<std::pair<std::string, std::string>> prefixes;

    const std::string* Lookup(std::string_view prefix) const {
        for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
            if (it->first == prefix) return &it->second;
        return nullptr;
    }
};

std::string_view PrefixOf(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view{} : qualifiedName.substr(0, colon);
}

std::string_view LocalNameOf(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

// "\r\n" and a lone "\r" (from a character reference) as "\n", the form the writer gives them.
std::string WithNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

class TreeBuilder {
public:
    explicit TreeBuilder(const XmlReadLimits& limits) : limits_(limits) {}

    bool Build(const pugi::xml_node& node, const Scope& outer, int depth, XmlElement& out) {
        if (depth > limits_.maxDepth) return Fail(node, "nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        if (++elementCount_ > limits_.maxElements) return Fail(node, "more than " + std::to_string(limits_.maxElements) + " elements");

        Scope scope;
        const Scope* current = &outer;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "xmlns" || name.substr(0, 6) == "xmlns:") {
                if (current == &outer) {
                    scope = outer;
                    current = &scope;
                }
                if (name == "xmlns") scope.defaultNamespace = attribute.value();
                else scope.prefixes.emplace_back(std::string(name.substr(6)), attribute.value());
            }
        }

        const std::string_view qualified = node.name();
        const std::string_view prefix = PrefixOf(qualified);
        out.name = std::string(LocalNameOf(qualified));
        out.foreign = !prefix.empty() || !current->defaultNamespace.empty();
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (LocalNameOf(name) != "nil" || PrefixOf(name).empty()) continue;
            const std::string* bound = current->Lookup(PrefixOf(name));
            if (bound && *bound == kSchemaInstanceNamespace) {
                const std::string_view value = attribute.value();
                out.nil = value == "true" || value == "1";
            }
        }

        for (const pugi::xml_node& child : node.children()) {
            switch (child.type()) {
                case pugi::node_pcdata:
                case pugi::node_cdata: out.text += child.value(); break;
                case pugi::node_element:
                    if (!Build(child, *current, depth + 1, out.children.emplace_back())) return false;
                    break;
                default: break;
            }
        }
        if (out.text.find('\r') != std::string::npos) out.text = WithNewlines(out.text);
        // A text of blanks alone reads as empty, as it does in the files of other installations.
        if (IsBlank(out.text)) out.text.clear();
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(const pugi::xml_node& node, const std::string& why) {
        error_ = "element <" + std::string(node.name()) + "> " + why;
        return false;
    }

    const XmlReadLimits& limits_;
    std::size_t elementCount_ = 0;
    std::string error_;
};

// Line and column of a byte offset, for the error sentences.
std::string PlaceOf(std::string_view bytes, std::ptrdiff_t offset) {
    int line = 1;
    int column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(bytes.size()); ++i) {
        if (bytes[static_cast<std::size_t>(i)] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

XmlReadResult ReadXmlDocument(std::string_view bytes, const XmlReadLimits& limits) {
    XmlReadResult result;
    if (bytes.size() > limits.maxBytes) {
        result.error = "document of " + std::to_string(bytes.size()) + " bytes is larger than the limit of " +
                       std::to_string(limits.maxBytes) + " bytes";
        return result;
    }
    pugi::xml_document document;
    // Document type declarations are kept as nodes only so that they can be refused below.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!parsed) {
        result.error = std::string("not a well-formed document (") + parsed.description() + ", at " +
                       PlaceOf(bytes, parsed.offset) + ")";
        return result;
    }
    pugi::xml_node rootNode;
    for (const pugi::xml_node& child : document.children()) {
        if (child.type() == pugi::node_doctype) {
            result.error = "document type declarations are not accepted";
            return result;
        }
        if (child.type() == pugi::node_element) rootNode = child;
    }
    if (!rootNode) {
        result.error = "the document has no root element";
        return result;
    }
    TreeBuilder builder(limits);
    XmlElement root;
    if (!builder.Build(rootNode, Scope{}, 1, root)) {
        result.error = builder.Error();
        return result;
    }
    result.root = std::move(root);
    return result;
}

}  // namespace Engine::Xml
