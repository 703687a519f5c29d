#include "platform/expression/Parser.h"

#include "platform/compat/Charconv.h"

#include <charconv>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

#include "platform/expression/Lexer.h"
#include "platform/expression/Program.h"

namespace Engine::Expression {
namespace {

// Recursive descent over the grammar in Parser.h, emitting instructions as it goes. Every
// operation returns false once an error is recorded; the first error wins.
class Parser {
public:
    Parser(std::string_view text, Program& program) : lexer_(text), program_(program) {}

    bool Run() {
        if (!Advance()) return false;
        if (current_.kind == TokenKind::End) return Fail("Empty formula", 0, false);
        if (!ParseExpression()) return false;
        if (current_.kind != TokenKind::End) return Unexpected();
        return true;
    }

    ParseError TakeError() { return std::move(error_); }

private:
    // Counts one nesting level for as long as it lives.
    class Level {
    public:
        explicit Level(Parser& parser) : parser_(parser) { ++parser_.depth_; }
        ~Level() { --parser_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        bool Ok() const {
            if (parser_.depth_ <= MaxNestingDepth) return true;
            return parser_.Fail("Formula nested deeper than " + std::to_string(MaxNestingDepth) + " levels",
                                parser_.current_.position);
        }

    private:
        Parser& parser_;
    };

    bool Advance() {
        current_ = lexer_.Next();
        if (current_.kind != TokenKind::Invalid) return true;
        error_ = lexer_.Error();
        return false;
    }

    bool Fail(std::string message, std::size_t position, bool withPosition = true) {
        if (withPosition) message += " at position " + std::to_string(position);
        error_ = ParseError{std::move(message), position};
        return false;
    }

    bool Unexpected() {
        if (current_.kind == TokenKind::End) return Fail("Unexpected end of formula", current_.position);
        std::string_view shown = current_.source;
        std::string suffix;
        if (shown.size() > 32) {
            shown = shown.substr(0, 32);
            suffix = "...";
        }
        return Fail("Unexpected '" + std::string(shown) + suffix + "'", current_.position);
    }

    bool Expect(TokenKind kind) {
        if (current_.kind != kind) return Unexpected();
        return Advance();
    }

    // Emitting. `stackChange` is what the instruction does to the stack height on the path that
    // falls through to the next instruction.
    std::uint32_t Emit(OpCode op, std::uint32_t operand, int stackChange) {
        program_.code.push_back(Instruction{op, operand});
        height_ += stackChange;
        if (height_ > static_cast<int>(program_.maxStack)) program_.maxStack = static_cast<std::uint32_t>(height_);
        return static_cast<std::uint32_t>(program_.code.size() - 1);
    }

    std::uint32_t Here() const { return static_cast<std::uint32_t>(program_.code.size()); }

    void PatchJump(std::uint32_t at) { program_.code[at].operand = Here(); }

    void EmitConstant(Value value) {
        program_.constants.push_back(std::move(value));
        Emit(OpCode::PushConstant, static_cast<std::uint32_t>(program_.constants.size() - 1), 1);
    }

    // The constant pushed by the last instruction, when the code since `start` is just that push
    // of a number, else nullptr.
    Value* SingleNumericConstant(std::uint32_t start) {
        if (Here() != start + 1 || program_.code.back().op != OpCode::PushConstant) return nullptr;
        Value& value = program_.constants[program_.code.back().operand];
        return value.IsNumeric() ? &value : nullptr;
    }

    bool ParseExpression() {
        Level level(*this);
        if (!level.Ok()) return false;
        return ParseOr();
    }

    bool ParseOr() {
        if (!ParseAnd()) return false;
        while (current_.kind == TokenKind::Or) {
            std::uint32_t jump = Emit(OpCode::OrJump, 0, -1);
            if (!Advance() || !ParseAnd()) return false;
            Emit(OpCode::ToBoolean, 0, 0);
            PatchJump(jump);
        }
        return true;
    }

    bool ParseAnd() {
        if (!ParseNot()) return false;
        while (current_.kind == TokenKind::And) {
            std::uint32_t jump = Emit(OpCode::AndJump, 0, -1);
            if (!Advance() || !ParseNot()) return false;
            Emit(OpCode::ToBoolean, 0, 0);
            PatchJump(jump);
        }
        return true;
    }

    bool ParseNot() {
        if (current_.kind != TokenKind::Not) return ParseComparison();
        Level level(*this);
        if (!level.Ok() || !Advance() || !ParseNot()) return false;
        Emit(OpCode::Not, 0, 0);
        return true;
    }

    bool ParseComparison() {
        if (!ParseSum()) return false;
        while (true) {
            OpCode op;
            switch (current_.kind) {
                case TokenKind::Less: op = OpCode::Less; break;
                case TokenKind::LessEqual: op = OpCode::LessEqual; break;
                case TokenKind::Greater: op = OpCode::Greater; break;
                case TokenKind::GreaterEqual: op = OpCode::GreaterEqual; break;
                case TokenKind::Equal: op = OpCode::Equal; break;
                case TokenKind::NotEqual: op = OpCode::NotEqual; break;
                default: return true;
            }
            if (!Advance() || !ParseSum()) return false;
            Emit(op, 0, -1);
        }
    }

    bool ParseSum() {
        if (!ParseProduct()) return false;
        while (current_.kind == TokenKind::Plus || current_.kind == TokenKind::Minus) {
            OpCode op = current_.kind == TokenKind::Plus ? OpCode::Add : OpCode::Subtract;
            if (!Advance() || !ParseProduct()) return false;
            Emit(op, 0, -1);
        }
        return true;
    }

    bool ParseProduct() {
        if (!ParseUnary()) return false;
        while (current_.kind == TokenKind::Star || current_.kind == TokenKind::Slash) {
            OpCode op = current_.kind == TokenKind::Star ? OpCode::Multiply : OpCode::Divide;
            if (!Advance() || !ParseUnary()) return false;
            Emit(op, 0, -1);
        }
        return true;
    }

    bool ParseUnary() {
        if (current_.kind != TokenKind::Minus && current_.kind != TokenKind::Plus) return ParsePrimary();
        bool negate = current_.kind == TokenKind::Minus;
        Level level(*this);
        if (!level.Ok() || !Advance()) return false;
        std::uint32_t start = Here();
        if (!ParseUnary()) return false;
        // A sign before a number literal is folded into the literal.
        if (Value* constant = SingleNumericConstant(start)) {
            if (negate) *constant = Negated(*constant);
            return true;
        }
        Emit(negate ? OpCode::Negate : OpCode::UnaryPlus, 0, 0);
        return true;
    }

    static Value Negated(const Value& value) {
        if (value.Kind() == ValueKind::Integer && value.AsInteger() != std::numeric_limits<std::int64_t>::min()) {
            return Value::Integer(-value.AsInteger());
        }
        return Value::Number(-value.AsNumber());
    }

    bool ParsePrimary() {
        Token token = current_;
        switch (token.kind) {
            case TokenKind::Integer:
            case TokenKind::Number: return ParseNumber(token);
            case TokenKind::Text: {
                std::string text;
                text.reserve(token.text.size());
                for (std::size_t i = 0; i < token.text.size(); ++i) {
                    text += token.text[i];
                    if (token.text[i] == '\'') ++i;  // doubled quote
                }
                EmitConstant(Value::Text(std::move(text)));
                return Advance();
            }
            case TokenKind::True:
            case TokenKind::False:
                EmitConstant(Value::Boolean(token.kind == TokenKind::True));
                return Advance();
            case TokenKind::BracketName:
                EmitName(token.text);
                return Advance();
            case TokenKind::Name:
                if (!Advance()) return false;
                if (current_.kind == TokenKind::LeftParen) return ParseCall(token);
                EmitName(token.text);
                return true;
            case TokenKind::If: return ParseIf(token);
            case TokenKind::LeftParen: {
                if (!Advance() || !ParseExpression()) return false;
                if (current_.kind == TokenKind::End) return Fail("Missing ')' to close '('", token.position);
                return Expect(TokenKind::RightParen);
            }
            default: return Unexpected();
        }
    }

    bool ParseNumber(const Token& token) {
        const char* first = token.text.data();
        const char* last = first + token.text.size();
        if (token.kind == TokenKind::Integer) {
            std::int64_t integer = 0;
            auto [end, error] = std::from_chars(first, last, integer);
            if (error == std::errc() && end == last) {
                EmitConstant(Value::Integer(integer));
                return Advance();
            }
            // Too large for an integer: read as a float below.
        }
        double number = 0;
        auto [end, error] = Engine::Compat::FromChars(first, last, number, std::chars_format::general);
        if (error == std::errc::result_out_of_range) {
            return Fail("Number out of range '" + std::string(token.text) + "'", token.position);
        }
        if (error != std::errc() || end != last) {
            return Fail("Invalid number '" + std::string(token.text) + "'", token.position);
        }
        EmitConstant(Value::Number(number));
        return Advance();
    }

    void EmitName(std::string_view name) {
        program_.names.emplace_back(name);
        Emit(OpCode::LoadName, static_cast<std::uint32_t>(program_.names.size() - 1), 1);
    }

    // Before an argument: an argument that is missing between separators is an error.
    bool CheckArgumentPresent() {
        if (current_.kind == TokenKind::Comma || current_.kind == TokenKind::RightParen) {
            return Fail("Empty argument", current_.position);
        }
        return true;
    }

    bool CloseArguments(const Token& open) {
        if (current_.kind == TokenKind::End) return Fail("Missing ')' to close '('", open.position);
        return Expect(TokenKind::RightParen);
    }

    // `name` was read and the current token is "(".
    bool ParseCall(const Token& name) {
        Token open = current_;
        if (!Advance()) return false;
        std::uint32_t count = 0;
        if (current_.kind != TokenKind::RightParen) {
            while (true) {
                if (!CheckArgumentPresent() || !ParseExpression()) return false;
                ++count;
                if (current_.kind != TokenKind::Comma) break;
                if (!Advance()) return false;
            }
        }
        if (!CloseArguments(open)) return false;
        program_.calls.push_back(CallSite{std::string(name.text), FindStandardFunction(name.text), count});
        Emit(OpCode::Call, static_cast<std::uint32_t>(program_.calls.size() - 1), 1 - static_cast<int>(count));
        return true;
    }

    // if(condition, a, b): the condition, a jump over `a` when it is false, `a`, a jump over `b`.
    bool ParseIf(const Token& keyword) {
        if (!Advance()) return false;
        if (current_.kind != TokenKind::LeftParen) return Fail("Expected '(' after 'if'", keyword.position);
        Token open = current_;
        if (!Advance()) return false;
        auto separator = [&]() {
            if (current_.kind == TokenKind::RightParen) return Fail("if needs 3 arguments", keyword.position);
            if (current_.kind == TokenKind::End) return Fail("Missing ')' to close '('", open.position);
            return Expect(TokenKind::Comma);
        };
        if (!CheckArgumentPresent() || !ParseExpression() || !separator()) return false;
        std::uint32_t skipFirst = Emit(OpCode::JumpIfFalse, 0, -1);
        int heightBefore = height_;
        if (!CheckArgumentPresent() || !ParseExpression() || !separator()) return false;
        std::uint32_t skipSecond = Emit(OpCode::Jump, 0, 0);
        PatchJump(skipFirst);
        height_ = heightBefore;
        if (!CheckArgumentPresent() || !ParseExpression()) return false;
        PatchJump(skipSecond);
        if (current_.kind == TokenKind::Comma) return Fail("if needs 3 arguments", keyword.position);
        return CloseArguments(open);
    }

    Lexer lexer_;
    Program& program_;
    Token current_;
    ParseError error_;
    int depth_ = 0;
    int height_ = 0;
};

}  // namespace

ParsedExpression Parse(std::string_view text) {
    auto program = std::make_shared<Program>();
    program->text = std::string(text.substr(0, MaxFormulaLength));
    if (text.size() > MaxFormulaLength) {
        program->error = ParseError{"Formula too long (" + std::to_string(text.size()) + " characters, at most " +
                                        std::to_string(MaxFormulaLength) + ")",
                                    MaxFormulaLength};
        return ParsedExpression(std::move(program));
    }
    Parser parser(program->text, *program);
    program->valid = parser.Run();
    if (!program->valid) {
        program->error = parser.TakeError();
        program->code.clear();
        program->constants.clear();
        program->names.clear();
        program->calls.clear();
    }
    return ParsedExpression(std::move(program));
}

}  // namespace Engine::Expression
