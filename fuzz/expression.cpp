// Formula texts from outside: parsing and evaluating any text must end in a value or an error
// text, never a crash, a hang or unbounded recursion. Names resolve to a mix of kinds (chosen by
// the name's first character) and a few custom functions exercise the call path, so that
// evaluation gets past name lookup on most inputs. Also checks that a text gives the same outcome
// through the parse cache and that evaluation is repeatable.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/expression/Context.h"
#include "platform/expression/Evaluator.h"
#include "platform/expression/ParseCache.h"
#include "platform/expression/Parser.h"

namespace {

using namespace Engine::Expression;

struct Marker {
    int id;
};

Context MakeContext() {
    Context context;
    context.resolveName = [](std::string_view name) -> std::optional<Value> {
        if (name.empty()) return std::nullopt;
        switch (static_cast<unsigned char>(name[0]) % 6) {
            case 0: return Value::Integer(static_cast<std::int64_t>(name.size()));
            case 1: return Value::Number(0.5 * static_cast<double>(name.size()));
            case 2: return Value::Boolean(name.size() % 2 == 0);
            case 3: return Value::Text(std::string(name));
            case 4: return Value::Object(Marker{static_cast<int>(name.size())});
            default: return std::nullopt;
        }
    };
    context.functions.Set("First", [](std::span<const Value> arguments) -> Result {
        if (arguments.empty()) return Result::Failure("First needs an argument");
        return arguments[0];
    });
    context.functions.Set("Id", [](std::span<const Value> arguments) -> Result {
        const Marker* marker = arguments.size() == 1 ? arguments[0].ObjectAs<Marker>() : nullptr;
        if (!marker) return Result::Failure("Id needs an object");
        return Value::Integer(marker->id);
    });
    context.functions.Set("Sqrt", [](std::span<const Value> arguments) -> Result {
        return Value::Integer(static_cast<std::int64_t>(arguments.size()));
    });
    return context;
}

bool SameOutcome(const Result& a, const Result& b) {
    if (a.Ok() != b.Ok()) return false;
    if (!a.Ok()) return a.Error() == b.Error();
    const Value& x = a.GetValue();
    const Value& y = b.GetValue();
    if (x.Kind() != y.Kind()) return false;
    switch (x.Kind()) {
        case ValueKind::Integer: return x.AsInteger() == y.AsInteger();
        case ValueKind::Number:
            return x.AsNumber() == y.AsNumber() || (std::isnan(x.AsNumber()) && std::isnan(y.AsNumber()));
        case ValueKind::Boolean: return x.AsBoolean() == y.AsBoolean();
        case ValueKind::Text: return x.AsText() == y.AsText();
        case ValueKind::Object: return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Context context = MakeContext();
    static ParseCache cache(64);
    std::string_view text(reinterpret_cast<const char*>(data), size);

    ParsedExpression parsed = Parse(text);
    if (!parsed.IsValid() && parsed.Error().message.empty()) std::abort();
    if (!parsed.IsValid() && parsed.Error().position > text.size()) std::abort();

    Result result = Evaluate(parsed, context);
    if (!result.Ok() && result.Error().empty()) std::abort();
    if (!SameOutcome(result, Evaluate(cache.Get(text), context))) std::abort();
    return 0;
}
