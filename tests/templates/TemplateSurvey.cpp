#include "TemplateSurvey.h"

#include <algorithm>
#include <vector>

namespace TemplateTest {

namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return parts;
}

}  // namespace

Description Parse(const std::string& text) {
    Description description;
    for (const std::string& piece : Split(text, "|")) {
        const std::size_t at = piece.find('@');
        if (at != std::string::npos) description.entries[piece.substr(0, at)] = piece.substr(at + 1);
    }
    return description;
}

Engine::Rect DomainsRect(const Configuration::Product& product, const std::string& domains, std::string& error) {
    error.clear();
    if (domains.empty()) {
        error = "no domain";
        return {};
    }
    std::string log;
    const auto merged = product.domains.GetMultiDomain(Split(domains, "§"), log);
    if (!merged) {
        error = "no domain for " + domains;
        return {};
    }
    if (!log.empty()) error = log;
    return merged->GetDomainRect(product.parameters.objects).rect;
}

Engine::Rect LinkedRect(const Configuration::Product& product, const std::string& linked, std::string& error) {
    std::string domains = linked;
    if (domains.rfind("R#", 0) == 0) domains = Parse(product.parameters.strings.GetByID(domains)).Get("Domains");
    if (domains.find("²") == std::string::npos) return DomainsRect(product, domains, error);
    Engine::Rect rect;
    bool first = true;
    for (const std::string& one : Split(domains, "²")) {
        const Engine::Rect next = DomainsRect(product, one, error);
        if (!error.empty()) return {};
        if (first) {
            rect = next;
            first = false;
            continue;
        }
        const float left = std::min(rect.x, next.x);
        const float right = std::max(rect.x + rect.width, next.x + next.width);
        rect.x = left;
        rect.width = right - left;
    }
    return rect;
}

}  // namespace TemplateTest
