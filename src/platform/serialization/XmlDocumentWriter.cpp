#include "platform/serialization/XmlDocumentWriter.h"

#include <pugixml.hpp>

#include "platform/serialization/XmlDocumentReader.h"

namespace Engine::Xml {
namespace {

class StringSink : public pugi::xml_writer {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// Line breaks inside a text are written as the document's own ("\n"), as other installations do.
std::string WithNewlines(const std::string& text) {
    if (text.find('\r') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void Append(pugi::xml_node parent, const XmlElement& element) {
    pugi::xml_node node = parent.append_child(element.name.c_str());
    if (element.nil) node.append_attribute("xsi:nil").set_value("true");
    if (!element.text.empty()) {
        const std::string text = WithNewlines(element.text);
        node.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    for (const XmlElement& child : element.children) Append(node, child);
}

}  // namespace

std::string WriteXmlDocument(const XmlElement& root) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node rootNode = document.append_child(root.name.c_str());
    rootNode.append_attribute("xmlns:xsd").set_value(std::string(kSchemaNamespace).c_str());
    rootNode.append_attribute("xmlns:xsi").set_value(std::string(kSchemaInstanceNamespace).c_str());
    if (!root.text.empty()) rootNode.append_child(pugi::node_pcdata).set_value(WithNewlines(root.text).c_str());
    for (const XmlElement& child : root.children) Append(rootNode, child);

    std::string out;
    StringSink sink(out);
    document.save(sink, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace Engine::Xml
