#pragma once
// What every kind of product description tells: its reference, range, model and product type,
// and the product hierarchy it builds (none when it builds nothing). DescribedProduct gives the
// two description records (StaticProduct, DynamicProduct) this face; the records themselves stay
// plain values, so that the file readers need nothing of the product model.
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
};

// A description record seen as a ProductBase; the record must outlive it.
template <class Description>
class DescribedProduct final : public ProductBase {
public:
    explicit DescribedProduct(const Description& description) : description_(description) {}
    std::string GetReference() const override { return description_.GetReference(); }
    std::string GetGamme() const override { return description_.GetGamme(); }
    std::string GetModele() const override { return description_.GetModele(); }
    std::string GetElementType() const override { return description_.GetElementType(); }
    Engine::SceneObject* Generate() const override { return description_.Generate(); }

private:
    const Description& description_;
};

}  // namespace Configuration
