#pragma once
// Runs a parsed formula against a context. Never throws on account of the formula (a custom
// function may throw, and that goes through); every problem is a failed Result:
//   - the formula did not parse: the parse error's message;
//   - a name the resolver has no value for: "Unknown name: <name>";
//   - a function neither the context nor the standard set has: "Function not found: <name>";
//   - a standard function given the wrong count or kind of arguments;
//   - arithmetic on anything but numbers, ordering texts against numbers, comparing objects, a
//     condition that is neither boolean nor number;
//   - a custom function's own failure, unchanged.
// Semantics: integer + - * integer stays an integer (a float when it would overflow); "/" always
// gives a float; division by zero gives an IEEE infinity or NaN. Comparisons give booleans; a
// boolean compared with a number counts as 1 or 0; texts compare by exact bytes and are never
// equal to a number or boolean. A number used as a condition is true when it is neither 0 nor
// NaN. "if", "and" and "or" evaluate only the operands they need.
#include "platform/expression/Context.h"
#include "platform/expression/ParsedExpression.h"
#include "platform/expression/Result.h"

namespace Engine::Expression {

Result Evaluate(const ParsedExpression& parsed, const Context& context);

}  // namespace Engine::Expression
