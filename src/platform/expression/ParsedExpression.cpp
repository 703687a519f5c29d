#include "platform/expression/ParsedExpression.h"

#include "platform/expression/Program.h"

namespace Engine::Expression {
namespace {
const ParseError emptyFormula{"Empty formula", 0};
const std::string emptyText;
}  // namespace

bool ParsedExpression::IsValid() const { return program_ && program_->valid; }

const ParseError& ParsedExpression::Error() const { return program_ ? program_->error : emptyFormula; }

const std::string& ParsedExpression::Text() const { return program_ ? program_->text : emptyText; }

}  // namespace Engine::Expression
