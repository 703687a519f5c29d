#pragma once
// A product's bags, with the object table rebuilt from the element helpers of its hierarchy.
#include "product/DynamicParameters.h"

namespace Configuration {

class Product;

class DynamicConfigParameters : public DynamicParameters {
public:
    // Clears `objects`, then registers, for every ElementHelper on the product's object and the
    // active objects below it, in hierarchy order, its object under its element code. A code met
    // twice keeps its first place and takes the later object.
    void UpdateObjects(const Product& product);
};

}  // namespace Configuration
