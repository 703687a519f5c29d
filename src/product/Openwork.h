#pragma once
// Bar placement of a two-leaf openwork gate: the real gap and the bars of the service leaf, and
// the passage width of the service leaf of a configured product.
#include "product/OpenworkParameters.h"

namespace Configuration {
class DynamicParameters;
}

namespace Configurator {

class Openwork {
public:
    OpenworkParameters parameters;

    // The gap refined on the wanted service leaf (visuelSouhaite), spread over the visible width of
    // both leaves (largeurVisuelTotal), not rounded, and the bars of the service leaf; passageService
    // stays 0. The sums of the arguments are formed in single precision, every quotient and what
    // follows in double precision. Logs its arguments and intermediate values.
    static OpenworkParameters GetPlacementData(float largeurBarreaux, float ecartBarreauxIdeal, float visuelSouhaite,
                                               float largeurVisuelTotal);

    // The passage width of the service leaf, rounded to 1 decimal, in single precision:
    // (nbElements + 1) gaps + nbElements bars + twice the width (unscaled x size) of the leaf's
    // closing stile ("VgMp" of the product's objects for a left service leaf, else "VdMp") + the
    // float "$emp" + half the float "Vecb". Logs "passageService: " with it.
    static float GetPassageService(const Configuration::DynamicParameters& productParameters, bool VentailServiceGauche,
                                   float largeurBarreaux, int nbElements, float ecartReel);
};

}  // namespace Configurator
