#pragma once
// Arithmetic formulas of the product geometry (forms of top rails, stile heights, stored shape
// records), evaluated to a 32-bit float, and vector formulas evaluated to a 3D vector.
//
// A name in a scalar formula resolves, in this order, to: the float nearest to pi/180 for
// "DegToRad"; the float of that id in parameters->Floats(); the scene object in
// parameters->Objects(); the text in parameters->Strings(); the float in defaultParameters (the
// free variables "x" and "y"); else the integer 0. Vector formulas resolve names the same way
// without "DegToRad". The product's bags come first: a product float named "x" hides the free x.
//
// Functions of scalar formulas (case-sensitive, consulted before the standard Sqrt, Pow...):
//   SizeX/SizeY/SizeZ(object)      a component of SizeTools::GetSize(object, true)
//   AdjVal(object, alignment)      SizeTools::GetAdjustedValue(object, alignment, true)
//   Extent(object, alignment)      SizeTools::GetExtentFromPivot(object, alignment, false)
//   Dist(object, object)           distance between the two world positions
//   StartsWith/EndsWith(text, text)
//   DomainX/DomainY(...)           a warning and the integer 0
// Vector formulas have the same functions but DomainX/DomainY, and Size(object),
// AdjPos(object, alignment) and V(x, y, z). An alignment is the name of an Alignment member
// ('yTop') or its number written as text ('4').
//
// Results: integers and numbers convert to float, a boolean to 1 or 0, a text or object to 0 with
// a warning. Every failure raises FormulaError: a syntax error (also logged at error level), an
// unknown function, a function given what it cannot use, a vector formula whose result is not a
// vector, evaluations nested deeper than kMaxNesting (a formula evaluated while another one is
// being evaluated, through a function or a log sink, counts one level deeper).
//
// Texts are parsed once and kept in a parse cache. Main thread only.
#include <memory>
#include <string_view>

#include "params/FloatParameters.h"
#include "platform/math/Vector3.h"
#include "product/FormulaError.h"
#include "product/FormulaParameters.h"

namespace Quorvel::Math {

class Formula {
public:
    static constexpr int kMaxNesting = 16;

    // The values formulas may name. None at first; the first scalar evaluation creates an empty
    // container; the form selection puts the active product's bags here.
    static std::shared_ptr<FormulaParameters> parameters;
    // The free variables "x" and "y". None at first, created empty on first use.
    static std::shared_ptr<Quorvel::DynamicParameters::FloatParameters> defaultParameters;

    // 0 for an empty formula, without logging.
    static float ProcessFormula(std::string_view formula);
    // Registers "x" (and "y") in defaultParameters first; registering 0 removes the variable,
    // which then reads as the integer 0 anyway.
    static float ProcessFormula(std::string_view formula, float x);
    static float ProcessFormula(std::string_view formula, float x, float y);
    // defaultParameters becomes `variables` (shared: later registrations show in both).
    static float ProcessFormula(std::string_view formula, std::shared_ptr<Quorvel::DynamicParameters::FloatParameters> variables);

    // ProcessVectorSum(formula).
    static Engine::Vector3 EvaluateVector(std::string_view formula);
    // The terms between "#" (empty ones dropped), each through ProcessVectorProduct, added up.
    static Engine::Vector3 ProcessVectorSum(std::string_view formula);
    // "vector°scalar": the vector formula times the scalar formula. With more than one "°", only
    // the text before the first one counts; no term at all gives (0, 0, 0).
    static Engine::Vector3 ProcessVectorProduct(std::string_view formula);
    // One vector formula.
    static Engine::Vector3 ProcessVectorFormula(std::string_view formula);
};

}  // namespace Quorvel::Math
