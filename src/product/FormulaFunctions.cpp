#include "product/FormulaFunctions.h"

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "geometry/Alignment.h"
#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "product/Formula.h"

namespace Quorvel::Math {

namespace {

using Engine::Vector3;
using Engine::Expression::Context;
using Engine::Expression::Result;
using Engine::Expression::Value;
using Engine::Expression::ValueKind;
using Quorvel::Enums::Alignment;
using Quorvel::Tools::SizeTools;
using ObjectRef = Engine::Ref<Engine::SceneObject>;
using Arguments = std::span<const Value>;

// The value of `name` when the bag has the id. A bag whose lists differ in length reads as its
// GetByID reads it (the empty value, with its error line).
template <class Bag>
std::optional<typename Bag::ValueType> Lookup(const Bag& bag, std::string_view name) {
    const int index = bag.FindIndexFor(name);
    if (index < 0) return std::nullopt;
    const auto at = static_cast<std::size_t>(index);
    return at < bag.valuesList.size() ? bag.valuesList[at] : bag.GetByID(name);
}

std::optional<Value> Resolve(std::string_view name, bool scalar) {
    if (scalar && name == "DegToRad") return Value::Number(static_cast<double>(FormulaFunctions::kDegToRad));
    // Held for the lookup: a log line written by a bag may reach code that replaces the container.
    if (const std::shared_ptr<FormulaParameters> bags = Formula::parameters) {
        if (const auto value = Lookup(bags->Floats(), name)) return Value::Number(static_cast<double>(*value));
        if (const auto object = Lookup(bags->Objects(), name)) return Value::Object(*object);
        if (const auto text = Lookup(bags->Strings(), name)) return Value::Text(*text);
    }
    if (const std::shared_ptr<Quorvel::DynamicParameters::FloatParameters> variables = Formula::defaultParameters) {
        if (const auto value = Lookup(*variables, name)) return Value::Number(static_cast<double>(*value));
    }
    return Value::Integer(0);
}

Result WrongCount(std::string_view function, std::size_t wanted, std::size_t given) {
    return Result::Failure(std::string(function) + " takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s") +
                           ", got " + std::to_string(given));
}

// A value that is no scene object (a name that resolved elsewhere or nowhere) gives none.
const Engine::SceneObject* ObjectOf(const Value& value) {
    const ObjectRef* ref = value.ObjectAs<ObjectRef>();
    return ref ? ref->Get() : nullptr;
}

std::optional<Alignment> AlignmentOf(const Value& value) {
    if (value.Kind() != ValueKind::Text) return std::nullopt;
    const std::string& text = value.AsText();
    if (const auto byName = Quorvel::Enums::ParseAlignmentName(text)) return byName;
    int number = -1;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    if (number < 0 || number >= static_cast<int>(Quorvel::Enums::kAlignmentNames.size())) return std::nullopt;
    return static_cast<Alignment>(number);
}

Result NoAlignment(std::string_view function, const Value& value) {
    return Result::Failure(std::string(function) + ": '" + value.ToString() + "' is not an alignment");
}

std::string TextOf(const Value& value) { return value.Kind() == ValueKind::Text ? value.AsText() : value.ToString(); }

float FloatOf(double value) { return static_cast<float>(value); }

Value Float(float value) { return Value::Number(static_cast<double>(value)); }

// The functions scalar and vector formulas share.
void AddMeasuringFunctions(Engine::Expression::FunctionTable& table) {
    static constexpr const char* sizeNames[3] = {"SizeX", "SizeY", "SizeZ"};
    for (int axis = 0; axis < 3; ++axis) {
        const char* name = sizeNames[axis];
        table.Set(name, [axis, name](Arguments arguments) -> Result {
            if (arguments.size() != 1) return WrongCount(name, 1, arguments.size());
            return Float(SizeTools::GetSize(ObjectOf(arguments[0]), true)[axis]);
        });
    }
    table.Set("AdjVal", [](Arguments arguments) -> Result {
        if (arguments.size() != 2) return WrongCount("AdjVal", 2, arguments.size());
        const auto alignment = AlignmentOf(arguments[1]);
        if (!alignment) return NoAlignment("AdjVal", arguments[1]);
        return Float(SizeTools::GetAdjustedValue(ObjectOf(arguments[0]), *alignment, true));
    });
    table.Set("Extent", [](Arguments arguments) -> Result {
        if (arguments.size() != 2) return WrongCount("Extent", 2, arguments.size());
        const auto alignment = AlignmentOf(arguments[1]);
        if (!alignment) return NoAlignment("Extent", arguments[1]);
        return Float(SizeTools::GetExtentFromPivot(ObjectOf(arguments[0]), *alignment, false));
    });
    table.Set("Dist", [](Arguments arguments) -> Result {
        if (arguments.size() != 2) return WrongCount("Dist", 2, arguments.size());
        const Engine::SceneObject* a = ObjectOf(arguments[0]);
        const Engine::SceneObject* b = ObjectOf(arguments[1]);
        if (!a || !b) return Result::Failure("Dist needs two scene objects");
        return Float(Vector3::Distance(a->GetPosition(), b->GetPosition()));
    });
    table.Set("StartsWith", [](Arguments arguments) -> Result {
        if (arguments.size() != 2) return WrongCount("StartsWith", 2, arguments.size());
        return Value::Boolean(TextOf(arguments[0]).starts_with(TextOf(arguments[1])));
    });
    table.Set("EndsWith", [](Arguments arguments) -> Result {
        if (arguments.size() != 2) return WrongCount("EndsWith", 2, arguments.size());
        return Value::Boolean(TextOf(arguments[0]).ends_with(TextOf(arguments[1])));
    });
}

Context MakeScalarContext() {
    Context context;
    context.resolveName = [](std::string_view name) { return Resolve(name, true); };
    AddMeasuringFunctions(context.functions);
    for (const char* name : {"DomainX", "DomainY"}) {
        const std::string warning = std::string(name) + " not supported in Quorvel.Math";
        context.functions.Set(name, [warning](Arguments) -> Result {
            Engine::Log::Warning(warning);
            return Value::Integer(0);
        });
    }
    return context;
}

Context MakeVectorContext() {
    Context context;
    context.resolveName = [](std::string_view name) { return Resolve(name, false); };
    AddMeasuringFunctions(context.functions);
    context.functions.Set("Size", [](Arguments arguments) -> Result {
        if (arguments.size() != 1) return WrongCount("Size", 1, arguments.size());
        return Value::Object(SizeTools::GetSize(ObjectOf(arguments[0]), true));
    });
    context.functions.Set("AdjPos", [](Arguments arguments) -> Result {
        if (arguments.size() != 2) return WrongCount("AdjPos", 2, arguments.size());
        const auto alignment = AlignmentOf(arguments[1]);
        if (!alignment) return NoAlignment("AdjPos", arguments[1]);
        return Value::Object(SizeTools::GetAdjustedPosition(ObjectOf(arguments[0]), Vector3::zero(), *alignment, true));
    });
    context.functions.Set("V", [](Arguments arguments) -> Result {
        if (arguments.size() != 3) return WrongCount("V", 3, arguments.size());
        Vector3 vector;
        for (int i = 0; i < 3; ++i) {
            const Value& argument = arguments[static_cast<std::size_t>(i)];
            if (!argument.IsNumeric())
                return Result::Failure("V: argument " + std::to_string(i + 1) + " is " + Value::KindName(argument.Kind()) +
                                       ", not a number");
            vector[i] = FloatOf(argument.AsNumber());
        }
        return Value::Object(vector);
    });
    return context;
}

}  // namespace

const Context& FormulaFunctions::ScalarContext() {
    static const Context context = MakeScalarContext();
    return context;
}

const Context& FormulaFunctions::VectorContext() {
    static const Context context = MakeVectorContext();
    return context;
}

}  // namespace Quorvel::Math
