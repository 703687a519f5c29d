#pragma once
// Fills one openwork opening with its bars by the bar spacing rules: as many bars as the wanted
// gap allows and equal gaps between them and at both stiles, laid out by the opening's
// OpenworkHandler. Lengths are in metres; the rules run in millimetres, the catalogue's unit,
// where their rounding to two decimals is fixed.
#include "product/OpenworkHandler.h"

namespace Configuration {
class Product;
}

namespace Configurator {

class OpenworkLayout {
public:
    // The handler under an openwork element (a child carrying one), or none.
    static OpenworkHandler* Find(Engine::SceneObject& element);

    // Lays the handler's row out across an opening of this width and height, with the handler's
    // wanted gap (ecartSouhaite) and its template's width: numberOfElements, offset, interval,
    // length and largeurZoneVantail follow, then UpdateOpenwork. A handler without template takes
    // the product's template named like its object before "@". False, and nothing changed, without
    // a template, a wanted gap or a width that leaves room for a bar.
    static bool Fit(OpenworkHandler& handler, const Configuration::Product& product, float width, float height);
};

}  // namespace Configurator
