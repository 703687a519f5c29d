#pragma once
// Reading a loaded product the way the configuration does: element descriptions into their
// entries, and the rectangles their "Domains" and "Linked" entries name.
#include <map>
#include <string>

#include "platform/math/Rect.h"
#include "product/Product.h"

namespace TemplateTest {

struct Description {
    std::map<std::string, std::string> entries;
    std::string Get(const std::string& key) const {
        const auto found = entries.find(key);
        return found == entries.end() ? std::string() : found->second;
    }
};

// key@value entries joined by "|".
Description Parse(const std::string& text);

// The rectangle of one domain or of several joined by "§" (merged); a zero rectangle with `error`
// when they cannot be merged or a domain is missing.
Engine::Rect DomainsRect(const Configuration::Product& product, const std::string& domains, std::string& error);
// A "Linked" entry: domains, or an "R#" element whose description gives them; several domains
// joined by "²" widen the rectangle horizontally.
Engine::Rect LinkedRect(const Configuration::Product& product, const std::string& linked, std::string& error);

}  // namespace TemplateTest
