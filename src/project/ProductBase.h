#pragma once
// What every kind of product description tells: its reference, range, model and product type,
// and the product hierarchy it builds (none when it builds nothing).
#include <string>

namespace Engine {
class SceneObject;
}

namespace Configuration {

class ProductBase {
public:
    virtual ~ProductBase() = default;
    virtual std::string GetReference() const = 0;
    virtual std::string GetGamme() const = 0;
    virtual std::string GetModele() const = 0;
    virtual std::string GetElementType() const = 0;
    virtual Engine::SceneObject* Generate() const = 0;

protected:
    ProductBase() = default;
    ProductBase(const ProductBase&) = default;
    ProductBase& operator=(const ProductBase&) = default;
};

}  // namespace Configuration
