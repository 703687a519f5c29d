#pragma once
// The component on a product's root object: the product's descriptive settings, its bags (settings,
// element descriptions, element objects and templates by element code), its dimension domains and
// its editing switches; and the element codes and zones the product is made of.
//
// Element codes join a prefix (the leaf or part: "Vg", "Vd", "P", "C", "CL", ...) and a suffix
// (the member: "Tb", "Th", "Mp", ...). The counts of intermediate members of a prefix are the
// integers prefix + "Sh" (rails) and prefix + "Sv" (stiles), 0 when missing.
//
// An element description (a strings value under an element id) is a coded string of key@value
// entries joined by "|"; its "Zone" entry names the zone the element belongs to.
#include <string>
#include <vector>

#include "geometry/Domains.h"
#include "params/IntParameters.h"
#include "platform/core/Component.h"
#include "product/DynamicConfigParameters.h"

namespace Configuration {

class Product : public Engine::ComponentOf<Product> {
public:
    // The zone name that stands for all zones of a product in selections and rules.
    static constexpr const char* kAllZones = "Z#All";

    // Stored with the product; no operation reads them.
    std::string type;
    std::string gamme;
    std::string modele;
    std::string reference;
    float largeur = 0.0f;
    float hauteur = 0.0f;
    float ecartMurPivot = 0.0f;
    float espaceCentralBattue = 0.0f;
    float talonDuBas = 0.0f;
    float talonDuHaut = 0.0f;

    DynamicConfigParameters parameters;
    Domains domains;
    Quorvel::DynamicParameters::IntParameters editorTools;

    Product() = default;
    // A copy owns copies of the domains, so that reshaping one product never moves another's sides.
    Product(const Product& other);

    // The prefixes of the product's type ("$type" of parameters.strings).
    std::vector<std::string> GetConfigPrefixes() const;
    // The rails (bottom to top) and stiles (outer to closing) of one prefix.
    void GetDomainElementIDLists(const std::string& prefix, std::vector<std::string>& hElements,
                                 std::vector<std::string>& vElements) const;
    // The hinges, guides, rails and stops of the product's type; the prefix is not used.
    std::vector<std::string> GetPeripheralElementIDList(const std::string& prefix) const;
    // Every element code of the product: per prefix its rails, stiles and peripheral elements,
    // each code once, in the order first met.
    std::vector<std::string> GetFullElementIDList() const;
    // The zone of every element description that has one, in order (a zone shared by several
    // elements once per element), then "Z#All" unless limitAllZoneGroupAddin and a zone was found.
    std::vector<std::string> GetZones(bool limitAllZoneGroupAddin) const;

    // Element objects and templates found inside the copied hierarchy point at the copies.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool HasSharedSlidingStile() const;
};

}  // namespace Configuration
