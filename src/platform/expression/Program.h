#pragma once
// The compiled form of a formula: a flat instruction list run on a value stack, so evaluating
// never recurses, however long the formula. Conditionals, "and" and "or" are jumps, so only the
// operands actually needed are evaluated. Built by Parse, read by Evaluate; immutable once built.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/expression/ParseError.h"
#include "platform/expression/StandardFunctions.h"
#include "platform/expression/Value.h"

namespace Engine::Expression {

enum class OpCode : std::uint8_t {
    PushConstant = 0,   // operand: index in constants
    LoadName = 1,       // operand: index in names
    Call = 2,           // operand: index in calls; pops the arguments, pushes the result
    Negate = 3,
    UnaryPlus = 4,      // checks that the top is a number
    Not = 5,
    Add = 6,
    Subtract = 7,
    Multiply = 8,
    Divide = 9,
    Less = 10,
    LessEqual = 11,
    Greater = 12,
    GreaterEqual = 13,
    Equal = 14,
    NotEqual = 15,
    ToBoolean = 16,     // replaces the top by its truth value
    AndJump = 17,       // top false: replaced by false, jump to operand; else popped
    OrJump = 18,        // top true: replaced by true, jump to operand; else popped
    JumpIfFalse = 19,   // pops the top; jumps to operand when it is false
    Jump = 20,
};

struct Instruction {
    OpCode op = OpCode::PushConstant;
    std::uint32_t operand = 0;
};

struct CallSite {
    std::string name;
    // The standard function of that name, used when the context has no custom one.
    StandardFunction standard = StandardFunction::None;
    std::uint32_t argumentCount = 0;
};

struct Program {
    std::string text;
    bool valid = false;
    ParseError error;  // when not valid
    std::vector<Instruction> code;
    std::vector<Value> constants;
    std::vector<std::string> names;
    std::vector<CallSite> calls;
    std::uint32_t maxStack = 0;
};

}  // namespace Engine::Expression
