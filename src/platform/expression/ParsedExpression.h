#pragma once
// A formula parsed once, to be evaluated any number of times (Evaluate). A cheap handle to an
// immutable compiled program: copies share it, and it may be evaluated from several threads at
// once. A text that did not parse gives an invalid handle that carries the parse error.
#include <memory>
#include <string>

#include "platform/expression/ParseError.h"

namespace Engine::Expression {

struct Program;

class ParsedExpression {
public:
    // Invalid, with the error "Empty formula".
    ParsedExpression() = default;
    explicit ParsedExpression(std::shared_ptr<const Program> program) : program_(std::move(program)) {}

    bool IsValid() const;
    // Requires !IsValid().
    const ParseError& Error() const;
    // The text that was parsed (the first MaxFormulaLength characters of an overlong one).
    const std::string& Text() const;

    // Null for a default-constructed handle.
    const Program* GetProgram() const { return program_.get(); }

private:
    std::shared_ptr<const Program> program_;
};

}  // namespace Engine::Expression
