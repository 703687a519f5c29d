#pragma once
// The named values formulas read: a container of four bags (floats, ints, objects, strings). Either
// it has bags of its own, empty at first, or it stands for the bags of a product: those very bags,
// so that later changes to the product's values show in every formula evaluated afterwards. A
// container standing for a product's bags reads as empty bags of its own once the component that
// holds them is destroyed.
#include "params/FloatParameters.h"
#include "params/IntParameters.h"
#include "params/ObjectParameters.h"
#include "params/StringParameters.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Configuration {
class DynamicParameters;
}

namespace Quorvel::Math {

class FormulaParameters {
public:
    using FloatParameters = Quorvel::DynamicParameters::FloatParameters;
    using IntParameters = Quorvel::DynamicParameters::IntParameters;
    using ObjectParameters = Quorvel::DynamicParameters::ObjectParameters;
    using StringParameters = Quorvel::DynamicParameters::StringParameters;

    // Four empty bags of its own.
    FormulaParameters() = default;
    // The bags of `bags` themselves, for as long as `owner` (the component holding them) lives.
    FormulaParameters(Configuration::DynamicParameters& bags, const Engine::Object& owner);
    FormulaParameters(const FormulaParameters&) = delete;
    FormulaParameters& operator=(const FormulaParameters&) = delete;

    FloatParameters& Floats() { return Viewing() ? *viewFloats_ : floats_; }
    IntParameters& Ints() { return Viewing() ? *viewInts_ : ints_; }
    ObjectParameters& Objects() { return Viewing() ? *viewObjects_ : objects_; }
    StringParameters& Strings() { return Viewing() ? *viewStrings_ : strings_; }

    // Whether the container stands for bags that are still there.
    bool IsViewingOwnerBags() const { return Viewing(); }

private:
    bool Viewing() const { return viewFloats_ && owner_; }

    FloatParameters floats_;
    IntParameters ints_;
    ObjectParameters objects_{false};
    StringParameters strings_;

    FloatParameters* viewFloats_ = nullptr;
    IntParameters* viewInts_ = nullptr;
    ObjectParameters* viewObjects_ = nullptr;
    StringParameters* viewStrings_ = nullptr;
    Engine::Ref<const Engine::Object> owner_;
};

}  // namespace Quorvel::Math
