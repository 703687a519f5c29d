#pragma once
// Turns a formula text into a ParsedExpression. Grammar, loosest binding first:
//   or:          and { ("or" | "||") and }
//   and:         not { ("and" | "&&") not }
//   not:         ("not" | "!") not | comparison
//   comparison:  sum { ("<" | "<=" | ">" | ">=" | "=" | "==" | "!=" | "<>") sum }
//   sum:         product { ("+" | "-") product }
//   product:     unary { ("*" | "/") unary }
//   unary:       ("-" | "+") unary | primary
//   primary:     number | 'text' | true | false | name | [name] | name "(" [arguments] ")"
//                | if "(" condition "," value "," value ")" | "(" or ")"
// Binary operators group left to right. Keywords (and, or, not, if, true, false) are lowercase.
// Numbers: digits, optionally "." and digits, optionally an exponent ("1.5e3", "2E-4"); ".5" is
// accepted, "5." is not.
#include <cstddef>
#include <string_view>

#include "platform/expression/ParsedExpression.h"

namespace Engine::Expression {

// Longer texts are rejected before any parsing.
inline constexpr std::size_t MaxFormulaLength = 65536;
// Parentheses, call arguments, if branches and prefix operators each nest one level.
inline constexpr int MaxNestingDepth = 100;

ParsedExpression Parse(std::string_view text);

}  // namespace Engine::Expression
