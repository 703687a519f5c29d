#include "platform/expression/Evaluator.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/expression/Program.h"

namespace Engine::Expression {
namespace {

const char* OperatorText(OpCode op) {
    switch (op) {
        case OpCode::Negate:
        case OpCode::Subtract: return "-";
        case OpCode::UnaryPlus:
        case OpCode::Add: return "+";
        case OpCode::Multiply: return "*";
        case OpCode::Divide: return "/";
        case OpCode::Less: return "<";
        case OpCode::LessEqual: return "<=";
        case OpCode::Greater: return ">";
        case OpCode::GreaterEqual: return ">=";
        case OpCode::Equal: return "=";
        case OpCode::NotEqual: return "!=";
        default: return "?";
    }
}

std::string KindText(const Value& value) { return Value::KindName(value.Kind()); }

std::optional<bool> Truth(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Boolean: return value.AsBoolean();
        case ValueKind::Integer: return value.AsInteger() != 0;
        case ValueKind::Number: {
            double number = value.AsNumber();
            return number != 0.0 && !std::isnan(number);
        }
        default: return std::nullopt;
    }
}

Result NotBoolean(const Value& value) {
    return Result::Failure("Expected a boolean or a number, got " + KindText(value));
}

// Integer arithmetic that stays integral unless it overflows.
std::optional<std::int64_t> IntegerArithmetic(OpCode op, std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    bool overflow = false;
    switch (op) {
        case OpCode::Add: overflow = __builtin_add_overflow(a, b, &result); break;
        case OpCode::Subtract: overflow = __builtin_sub_overflow(a, b, &result); break;
        case OpCode::Multiply: overflow = __builtin_mul_overflow(a, b, &result); break;
        default: return std::nullopt;
    }
    if (overflow) return std::nullopt;
    return result;
}

Value Arithmetic(OpCode op, const Value& left, const Value& right) {
    if (left.Kind() == ValueKind::Integer && right.Kind() == ValueKind::Integer) {
        if (auto integer = IntegerArithmetic(op, left.AsInteger(), right.AsInteger())) return Value::Integer(*integer);
    }
    double a = left.AsNumber(), b = right.AsNumber();
    switch (op) {
        case OpCode::Add: return Value::Number(a + b);
        case OpCode::Subtract: return Value::Number(a - b);
        case OpCode::Multiply: return Value::Number(a * b);
        default: return Value::Number(a / b);
    }
}

template <class T>
bool Ordered(OpCode op, const T& a, const T& b) {
    switch (op) {
        case OpCode::Less: return a < b;
        case OpCode::LessEqual: return a <= b;
        case OpCode::Greater: return a > b;
        case OpCode::GreaterEqual: return a >= b;
        case OpCode::Equal: return a == b;
        default: return a != b;
    }
}

bool IsEquality(OpCode op) { return op == OpCode::Equal || op == OpCode::NotEqual; }

// Numbers and booleans compare as numbers (true = 1), texts with texts byte by byte; a text is
// unequal to anything else and cannot be ordered against it; objects do not compare.
Result Compare(OpCode op, const Value& left, const Value& right) {
    ValueKind a = left.Kind(), b = right.Kind();
    auto numeric = [](ValueKind kind) {
        return kind == ValueKind::Integer || kind == ValueKind::Number || kind == ValueKind::Boolean;
    };
    if (a == ValueKind::Integer && b == ValueKind::Integer) {
        return Value::Boolean(Ordered(op, left.AsInteger(), right.AsInteger()));
    }
    if (numeric(a) && numeric(b)) {
        auto read = [](const Value& value) {
            return value.Kind() == ValueKind::Boolean ? (value.AsBoolean() ? 1.0 : 0.0) : value.AsNumber();
        };
        return Value::Boolean(Ordered(op, read(left), read(right)));
    }
    if (a == ValueKind::Text && b == ValueKind::Text) {
        return Value::Boolean(Ordered(op, left.AsText(), right.AsText()));
    }
    if (a != ValueKind::Object && b != ValueKind::Object && IsEquality(op)) {
        return Value::Boolean(op == OpCode::NotEqual);
    }
    return Result::Failure(std::string("Cannot compare ") + KindText(left) + " with " + KindText(right) +
                           " using '" + OperatorText(op) + "'");
}

}  // namespace

Result Evaluate(const ParsedExpression& parsed, const Context& context) {
    if (!parsed.IsValid()) return Result::Failure(parsed.Error().message);
    const Program& program = *parsed.GetProgram();
    const std::vector<Instruction>& code = program.code;

    std::vector<Value> stack;
    stack.reserve(program.maxStack);

    std::size_t pc = 0;
    while (pc < code.size()) {
        const Instruction& instruction = code[pc++];
        switch (instruction.op) {
            case OpCode::PushConstant: stack.push_back(program.constants[instruction.operand]); break;
            case OpCode::LoadName: {
                const std::string& name = program.names[instruction.operand];
                std::optional<Value> value;
                if (context.resolveName) value = context.resolveName(name);
                if (!value) return Result::Failure("Unknown name: " + name);
                stack.push_back(std::move(*value));
                break;
            }
            case OpCode::Call: {
                const CallSite& site = program.calls[instruction.operand];
                std::size_t first = stack.size() - site.argumentCount;
                std::span<const Value> arguments(stack.data() + first, site.argumentCount);
                std::optional<Result> result;
                if (const CustomFunction* custom = context.functions.Find(site.name)) {
                    result.emplace((*custom)(arguments));
                } else if (site.standard != StandardFunction::None) {
                    result.emplace(CallStandardFunction(site.standard, arguments));
                } else {
                    return Result::Failure("Function not found: " + site.name);
                }
                if (!result->Ok()) return std::move(*result);
                stack.resize(first);
                stack.push_back(std::move(*result).GetValue());
                break;
            }
            case OpCode::Negate:
            case OpCode::UnaryPlus: {
                Value& top = stack.back();
                if (!top.IsNumeric()) {
                    return Result::Failure(std::string("Cannot apply '") + OperatorText(instruction.op) + "' to " +
                                           KindText(top));
                }
                if (instruction.op == OpCode::Negate) {
                    if (top.Kind() == ValueKind::Integer &&
                        top.AsInteger() != std::numeric_limits<std::int64_t>::min()) {
                        top = Value::Integer(-top.AsInteger());
                    } else {
                        top = Value::Number(-top.AsNumber());
                    }
                }
                break;
            }
            case OpCode::Not: {
                std::optional<bool> truth = Truth(stack.back());
                if (!truth) return NotBoolean(stack.back());
                stack.back() = Value::Boolean(!*truth);
                break;
            }
            case OpCode::Add:
            case OpCode::Subtract:
            case OpCode::Multiply:
            case OpCode::Divide: {
                Value& left = stack[stack.size() - 2];
                const Value& right = stack.back();
                if (!left.IsNumeric() || !right.IsNumeric()) {
                    return Result::Failure(std::string("Cannot apply '") + OperatorText(instruction.op) + "' to " +
                                           KindText(left) + " and " + KindText(right));
                }
                left = Arithmetic(instruction.op, left, right);
                stack.pop_back();
                break;
            }
            case OpCode::Less:
            case OpCode::LessEqual:
            case OpCode::Greater:
            case OpCode::GreaterEqual:
            case OpCode::Equal:
            case OpCode::NotEqual: {
                Result compared = Compare(instruction.op, stack[stack.size() - 2], stack.back());
                if (!compared.Ok()) return compared;
                stack.pop_back();
                stack.back() = std::move(compared).GetValue();
                break;
            }
            case OpCode::ToBoolean: {
                std::optional<bool> truth = Truth(stack.back());
                if (!truth) return NotBoolean(stack.back());
                stack.back() = Value::Boolean(*truth);
                break;
            }
            case OpCode::AndJump:
            case OpCode::OrJump: {
                std::optional<bool> truth = Truth(stack.back());
                if (!truth) return NotBoolean(stack.back());
                bool decided = instruction.op == OpCode::OrJump ? *truth : !*truth;
                if (decided) {
                    stack.back() = Value::Boolean(*truth);
                    pc = instruction.operand;
                } else {
                    stack.pop_back();
                }
                break;
            }
            case OpCode::JumpIfFalse: {
                std::optional<bool> truth = Truth(stack.back());
                if (!truth) return NotBoolean(stack.back());
                stack.pop_back();
                if (!*truth) pc = instruction.operand;
                break;
            }
            case OpCode::Jump: pc = instruction.operand; break;
        }
    }
    return std::move(stack.back());
}

}  // namespace Engine::Expression
