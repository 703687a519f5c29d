#pragma once
// The component entries of a template node that the template loader has no builder for, kept as
// JSON text by kind, in file order, for the components that read them when they are set up.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace Configuration {

class TemplateExtras : public Engine::ComponentOf<TemplateExtras> {
public:
    // (kind, the entry's JSON object as text)
    std::vector<std::pair<std::string, std::string>> entries;

    // The first entry of that kind; "" when there is none.
    std::string Get(std::string_view kind) const {
        for (const auto& [entryKind, text] : entries)
            if (entryKind == kind) return text;
        return std::string();
    }
    bool Has(std::string_view kind) const {
        for (const auto& entry : entries)
            if (entry.first == kind) return true;
        return false;
    }
};

}  // namespace Configuration
