#include "templates/NodeRecord.h"

namespace Quorvel::Templates {

NodeRecord& NodeRecord::Add(NodeRecord child) {
    children.push_back(std::move(child));
    return children.back();
}

void NodeRecord::AddComponent(const std::string& kind, nlohmann::json settings) {
    settings["kind"] = kind;
    components.push_back(std::move(settings));
}

const nlohmann::json* NodeRecord::FindComponent(const std::string& kind) const {
    for (const nlohmann::json& entry : components)
        if (entry.value("kind", std::string()) == kind) return &entry;
    return nullptr;
}

const NodeRecord* NodeRecord::Find(const std::string& path) const {
    const NodeRecord* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const NodeRecord* next = nullptr;
        for (const NodeRecord& child : at->children)
            if (child.name == part) {
                next = &child;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

}  // namespace Quorvel::Templates
