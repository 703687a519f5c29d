#pragma once
// A node of a generated template: name, local transform (engine axes), the name of its mesh ("" for
// none), its extras (see product/TemplateLoader.h) and its children in order.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Quorvel::Templates {

struct NodeRecord {
    std::string name;
    Engine::Vector3 translation;
    Engine::Quaternion rotation;
    Engine::Vector3 scale = Engine::Vector3::one();
    std::string mesh;
    bool active = true;
    int layer = -1;  // -1: not written
    nlohmann::json components = nlohmann::json::array();
    std::vector<NodeRecord> children;

    NodeRecord() = default;
    explicit NodeRecord(std::string nodeName, const Engine::Vector3& position = Engine::Vector3::zero())
        : name(std::move(nodeName)), translation(position) {}

    // Appends a child and returns it (the reference lasts until the next child is added).
    NodeRecord& Add(NodeRecord child);
    // Appends a component entry { "kind": kind, ...settings }.
    void AddComponent(const std::string& kind, nlohmann::json settings = nlohmann::json::object());
    // The first component entry of that kind, or none.
    const nlohmann::json* FindComponent(const std::string& kind) const;
    // The descendant at a path of child names, or none.
    const NodeRecord* Find(const std::string& path) const;
};

}  // namespace Quorvel::Templates
