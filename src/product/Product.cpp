#include "product/Product.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "product/ElementCodes.h"

namespace Configuration {

namespace {

constexpr std::string_view kZoneKey = "Zone@";

void AppendMissing(std::vector<std::string>& list, const std::vector<std::string>& codes) {
    for (const std::string& code : codes)
        if (std::find(list.begin(), list.end(), code) == list.end()) list.push_back(code);
}

}  // namespace

Product::Product(const Product& other)
    : ComponentOf(other),
      type(other.type),
      gamme(other.gamme),
      modele(other.modele),
      reference(other.reference),
      largeur(other.largeur),
      hauteur(other.hauteur),
      ecartMurPivot(other.ecartMurPivot),
      espaceCentralBattue(other.espaceCentralBattue),
      talonDuBas(other.talonDuBas),
      talonDuHaut(other.talonDuHaut),
      parameters(other.parameters),
      editorTools(other.editorTools) {
    for (const Domains::DomainPtr& domain : other.domains.list)
        domains.list.push_back(domain ? std::make_shared<Domain>(*domain) : nullptr);
}

bool Product::HasSharedSlidingStile() const {
    return parameters.templates.ContainsID(ElementCodes::kSharedSlidingStile);
}

std::vector<std::string> Product::GetConfigPrefixes() const {
    return ElementCodes::GetConfigPrefixes(parameters.strings.GetByID("$type"), HasSharedSlidingStile());
}

void Product::GetDomainElementIDLists(const std::string& prefix, std::vector<std::string>& hElements,
                                      std::vector<std::string>& vElements) const {
    hElements = ElementCodes::GetHorizontalMembers(prefix, parameters.ints.GetByID(prefix + "Sh"));
    vElements = ElementCodes::GetVerticalMembers(prefix, parameters.ints.GetByID(prefix + "Sv"), HasSharedSlidingStile());
}

std::vector<std::string> Product::GetPeripheralElementIDList(const std::string& prefix) const {
    (void)prefix;
    return ElementCodes::GetPeripheralMembers(parameters.strings.GetByID("$type"));
}

std::vector<std::string> Product::GetFullElementIDList() const {
    std::vector<std::string> codes;
    for (const std::string& prefix : GetConfigPrefixes()) {
        Engine::Log::Info("Getting element IDList for " + prefix);
        std::vector<std::string> horizontal;
        std::vector<std::string> vertical;
        GetDomainElementIDLists(prefix, horizontal, vertical);
        AppendMissing(codes, horizontal);
        AppendMissing(codes, vertical);
        AppendMissing(codes, GetPeripheralElementIDList(prefix));
    }
    return codes;
}

std::vector<std::string> Product::GetZones(bool limitAllZoneGroupAddin) const {
    std::vector<std::string> zones;
    for (const std::string& description : parameters.strings.valuesList) {
        if (description.find(kZoneKey) == std::string::npos) continue;
        std::string_view rest = description;
        while (true) {
            const std::size_t bar = rest.find('|');
            const std::string_view entry = rest.substr(0, bar);
            if (entry.starts_with(kZoneKey)) {
                const std::string zone(entry.substr(kZoneKey.size()));
                Engine::Log::Info("Zone found : " + zone);
                zones.push_back(zone);
                break;
            }
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 1);
        }
    }
    if (!limitAllZoneGroupAddin || zones.empty()) zones.emplace_back(kAllZones);
    return zones;
}

void Product::RemapReferences(const Engine::CloneMap& map) {
    for (auto& object : parameters.objects.valuesList) map.Remap(object);
    for (auto& object : parameters.templates.valuesList) map.Remap(object);
}

}  // namespace Configuration
