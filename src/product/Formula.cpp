#include "product/Formula.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/expression/Evaluator.h"
#include "platform/expression/ParseCache.h"
#include "product/FormulaFunctions.h"

namespace Quorvel::Math {

std::shared_ptr<FormulaParameters> Formula::parameters;
std::shared_ptr<Quorvel::DynamicParameters::FloatParameters> Formula::defaultParameters;

namespace {

using Engine::Vector3;
using Engine::Expression::ParsedExpression;
using Engine::Expression::Result;
using Engine::Expression::Value;
using Engine::Expression::ValueKind;

// Twenty-odd formula texts per product form; room for several products' worth.
Engine::Expression::ParseCache& Cache() {
    static Engine::Expression::ParseCache cache(512);
    return cache;
}

int nesting = 0;

const bool registered = Engine::StaticState::Register([] {
    Formula::parameters.reset();
    Formula::defaultParameters.reset();
    Cache().Clear();
    nesting = 0;
});

// One more level of formula evaluation for as long as it lives.
class NestingLevel {
public:
    explicit NestingLevel(std::string_view formula) {
        if (nesting >= Formula::kMaxNesting)
            throw FormulaError(formula, "formulas evaluated inside one another deeper than " +
                                            std::to_string(Formula::kMaxNesting) + " levels");
        ++nesting;
    }
    ~NestingLevel() { --nesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

Quorvel::DynamicParameters::FloatParameters& Variables() {
    if (!Formula::defaultParameters) Formula::defaultParameters = std::make_shared<Quorvel::DynamicParameters::FloatParameters>();
    return *Formula::defaultParameters;
}

float ToFloat(std::string_view formula, const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Integer: return static_cast<float>(value.AsInteger());
        case ValueKind::Number: return static_cast<float>(value.AsNumber());
        case ValueKind::Boolean: return value.AsBoolean() ? 1.0f : 0.0f;
        case ValueKind::Text:
        case ValueKind::Object: break;
    }
    Engine::Log::Warning(std::string(formula) + " : the result is " + Value::KindName(value.Kind()) + ", not a number; 0 is used");
    return 0.0f;
}

// The pieces between separators, empty ones left out.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return pieces;
}

constexpr std::string_view kTermSeparator = "#";
constexpr std::string_view kFactorSeparator = "\xC2\xB0";  // the degree sign, in UTF-8

}  // namespace

float Formula::ProcessFormula(std::string_view formula) {
    (void)registered;
    if (formula.empty()) return 0.0f;
    const ParsedExpression parsed = Cache().Get(formula);
    if (!parameters) parameters = std::make_shared<FormulaParameters>();
    Variables();
    if (!parsed.IsValid()) {
        Engine::Log::Error(std::string(formula) + " : " + parsed.Error().message);
        throw FormulaError(formula, parsed.Error().message);
    }
    const NestingLevel level(formula);
    const Result result = Engine::Expression::Evaluate(parsed, FormulaFunctions::ScalarContext());
    if (!result.Ok()) throw FormulaError(formula, result.Error());
    return ToFloat(formula, result.GetValue());
}

float Formula::ProcessFormula(std::string_view formula, float x) {
    Variables().Register("x", x);
    return ProcessFormula(formula);
}

float Formula::ProcessFormula(std::string_view formula, float x, float y) {
    Variables().Register("x", x);
    Variables().Register("y", y);
    return ProcessFormula(formula);
}

float Formula::ProcessFormula(std::string_view formula, std::shared_ptr<Quorvel::DynamicParameters::FloatParameters> variables) {
    defaultParameters = std::move(variables);
    return ProcessFormula(formula);
}

Vector3 Formula::EvaluateVector(std::string_view formula) { return ProcessVectorSum(formula); }

Vector3 Formula::ProcessVectorSum(std::string_view formula) {
    Vector3 sum = Vector3::zero();
    for (std::string_view term : Split(formula, kTermSeparator)) sum += ProcessVectorProduct(term);
    Engine::Log::Info("EVAL  " + std::string(formula) + " = " + sum.ToString());
    return sum;
}

Vector3 Formula::ProcessVectorProduct(std::string_view formula) {
    const std::vector<std::string_view> factors = Split(formula, kFactorSeparator);
    if (factors.empty()) return Vector3::zero();
    if (factors.size() != 2) return ProcessVectorFormula(factors[0]);
    Engine::Log::Info("Vector: " + std::string(factors[0]));
    Engine::Log::Info("Float: " + std::string(factors[1]));
    const Vector3 vector = ProcessVectorFormula(factors[0]);
    return vector * ProcessFormula(factors[1]);
}

Vector3 Formula::ProcessVectorFormula(std::string_view formula) {
    Engine::Log::Info("ProcessVectorFormula: " + std::string(formula));
    const ParsedExpression parsed = Cache().Get(formula);
    if (!parsed.IsValid()) {
        Engine::Log::Error(parsed.Error().message);
        throw FormulaError(formula, parsed.Error().message);
    }
    const NestingLevel level(formula);
    const Result result = Engine::Expression::Evaluate(parsed, FormulaFunctions::VectorContext());
    if (!result.Ok()) throw FormulaError(formula, result.Error());
    if (const Vector3* vector = result.GetValue().ObjectAs<Vector3>()) return *vector;
    throw FormulaError(formula, std::string("the result is ") + Value::KindName(result.GetValue().Kind()) + ", not a vector");
}

}  // namespace Quorvel::Math
