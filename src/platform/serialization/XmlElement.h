#pragma once
// One element of a plain-record XML document, as the record readers and writers see it: its
// name, whether it stands in a namespace (then no record field matches it), whether it is marked
// xsi:nil, its text and its child elements in document order. Attributes other than xsi:nil,
// comments and processing instructions carry nothing for records and are not kept.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Xml {

struct XmlElement {
    std::string name;
    bool foreign = false;
    bool nil = false;
    std::string text;
    std::vector<XmlElement> children;

    XmlElement() = default;
    explicit XmlElement(std::string elementName) : name(std::move(elementName)) {}
    XmlElement(std::string elementName, std::string elementText)
        : name(std::move(elementName)), text(std::move(elementText)) {}

    // The first child of that name outside any namespace, or null: a repeated scalar field keeps
    // its first value.
    const XmlElement* First(std::string_view childName) const {
        for (const XmlElement& child : children)
            if (!child.foreign && child.name == childName) return &child;
        return nullptr;
    }
    // The last such child, or null: a repeated array field keeps the last one.
    const XmlElement* Last(std::string_view childName) const {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!it->foreign && it->name == childName) return &*it;
        return nullptr;
    }

    XmlElement& Add(std::string childName) { return children.emplace_back(std::move(childName)); }
    XmlElement& Add(std::string childName, std::string childText) {
        return children.emplace_back(std::move(childName), std::move(childText));
    }
    // An item that stands for a null value: <name xsi:nil="true" />.
    XmlElement& AddNil(std::string childName) {
        XmlElement& child = children.emplace_back(std::move(childName));
        child.nil = true;
        return child;
    }
};

}  // namespace Engine::Xml
