#pragma once
// Splits a formula text into tokens, one at a time. Numbers use '.' as decimal separator whatever
// the locale; a number without point or exponent is an integer. Names start with a letter, '_' or
// '$' (or any non-ASCII byte, so UTF-8 letters pass) and go on with those and digits; "[...]" is a
// name holding any text but ']'. Texts are in single quotes, a doubled quote standing for one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/expression/ParseError.h"

namespace Engine::Expression {

enum class TokenKind : std::uint8_t {
    End = 0,
    Invalid = 1,  // the lexer's Error() says why
    Integer = 2,
    Number = 3,
    Text = 4,          // text: between the quotes, doubled quotes not yet undone
    Name = 5,
    BracketName = 6,   // text: between the brackets
    LeftParen = 7,
    RightParen = 8,
    Comma = 9,
    Plus = 10,
    Minus = 11,
    Star = 12,
    Slash = 13,
    Less = 14,
    LessEqual = 15,
    Greater = 16,
    GreaterEqual = 17,
    Equal = 18,        // "=" or "=="
    NotEqual = 19,     // "!=" or "<>"
    And = 20,          // "and" or "&&"
    Or = 21,           // "or" or "||"
    Not = 22,          // "not" or "!"
    True = 23,
    False = 24,
    If = 25,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::size_t position = 0;
    std::string_view text;    // the payload (see TokenKind)
    std::string_view source;  // the token as written
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    Token Next();
    const ParseError& Error() const { return error_; }

private:
    Token Make(TokenKind kind, std::size_t start, std::size_t length);
    Token Fail(std::string message, std::size_t position);
    Token LexNumber(std::size_t start);
    Token LexName(std::size_t start);
    Token LexText(std::size_t start);
    Token LexBracketName(std::size_t start);

    std::string_view text_;
    std::size_t at_ = 0;
    ParseError error_;
};

}  // namespace Engine::Expression
