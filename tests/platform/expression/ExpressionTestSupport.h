#pragma once
// Helpers of the expression tests: a context over a map of variables, and one-call evaluation.
#include <map>
#include <string>

#include "platform/expression/Context.h"
#include "platform/expression/Evaluator.h"
#include "platform/expression/Parser.h"

namespace ExpressionTest {

using Engine::Expression::Context;
using Engine::Expression::Result;
using Engine::Expression::Value;

using Variables = std::map<std::string, Value, std::less<>>;

// Resolves the names of `variables`; any other name has no value.
inline Context ContextOver(const Variables& variables) {
    Context context;
    context.resolveName = [&variables](std::string_view name) -> std::optional<Value> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
    return context;
}

inline Result EvaluateText(const std::string& text, const Context& context) {
    return Engine::Expression::Evaluate(Engine::Expression::Parse(text), context);
}

inline Result EvaluateText(const std::string& text) { return EvaluateText(text, Context{}); }

}  // namespace ExpressionTest
