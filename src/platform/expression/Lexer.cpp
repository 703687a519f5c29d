#include "platform/expression/Lexer.h"

#include <cstdio>
#include <string>

namespace Engine::Expression {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameStart(char c) {
    auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || u >= 0x80;
}

bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

// Bytes of the blank at `at`, 0 when none. Besides ASCII blanks, the no-break spaces that French
// text editors put in (U+00A0, U+202F) separate tokens too, instead of joining a name.
std::size_t SpaceLength(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return 1;
    if (text.substr(at, 2) == "\xC2\xA0") return 2;
    if (text.substr(at, 3) == "\xE2\x80\xAF") return 3;
    return 0;
}

std::string Quoted(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "'\\x%02X'", u);
    return buffer;
}

}  // namespace

Token Lexer::Make(TokenKind kind, std::size_t start, std::size_t length) {
    at_ = start + length;
    std::string_view source = text_.substr(start, length);
    return Token{kind, start, source, source};
}

Token Lexer::Fail(std::string message, std::size_t position) {
    error_ = ParseError{std::move(message) + " at position " + std::to_string(position), position};
    at_ = text_.size();
    return Token{TokenKind::Invalid, position, {}, {}};
}

Token Lexer::Next() {
    while (at_ < text_.size()) {
        const std::size_t blank = SpaceLength(text_, at_);
        if (blank == 0) break;
        at_ += blank;
    }
    std::size_t start = at_;
    if (start >= text_.size()) return Token{TokenKind::End, text_.size(), {}, {}};
    char c = text_[start];
    char next = start + 1 < text_.size() ? text_[start + 1] : '\0';
    if (IsDigit(c) || (c == '.' && IsDigit(next))) return LexNumber(start);
    if (IsNameStart(c)) return LexName(start);
    switch (c) {
        case '\'': return LexText(start);
        case '[': return LexBracketName(start);
        case '(': return Make(TokenKind::LeftParen, start, 1);
        case ')': return Make(TokenKind::RightParen, start, 1);
        case ',': return Make(TokenKind::Comma, start, 1);
        case '+': return Make(TokenKind::Plus, start, 1);
        case '-': return Make(TokenKind::Minus, start, 1);
        case '*': return Make(TokenKind::Star, start, 1);
        case '/': return Make(TokenKind::Slash, start, 1);
        case '<':
            if (next == '=') return Make(TokenKind::LessEqual, start, 2);
            if (next == '>') return Make(TokenKind::NotEqual, start, 2);
            return Make(TokenKind::Less, start, 1);
        case '>':
            if (next == '=') return Make(TokenKind::GreaterEqual, start, 2);
            return Make(TokenKind::Greater, start, 1);
        case '=':
            return Make(TokenKind::Equal, start, next == '=' ? 2 : 1);
        case '!':
            if (next == '=') return Make(TokenKind::NotEqual, start, 2);
            return Make(TokenKind::Not, start, 1);
        case '&':
            if (next == '&') return Make(TokenKind::And, start, 2);
            break;
        case '|':
            if (next == '|') return Make(TokenKind::Or, start, 2);
            break;
        default: break;
    }
    return Fail("Unexpected character " + Quoted(c), start);
}

Token Lexer::LexNumber(std::size_t start) {
    std::size_t end = start;
    bool integral = true;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    if (end < text_.size() && text_[end] == '.') {
        integral = false;
        ++end;
        std::size_t digits = end;
        while (end < text_.size() && IsDigit(text_[end])) ++end;
        if (end == digits) {
            return Fail("Invalid number '" + std::string(text_.substr(start, end - start)) + "'", start);
        }
    }
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
        integral = false;
        ++end;
        if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
        std::size_t digits = end;
        while (end < text_.size() && IsDigit(text_[end])) ++end;
        if (end == digits) {
            while (end < text_.size() && IsNamePart(text_[end])) ++end;
            return Fail("Invalid number '" + std::string(text_.substr(start, end - start)) + "'", start);
        }
    }
    return Make(integral ? TokenKind::Integer : TokenKind::Number, start, end - start);
}

Token Lexer::LexName(std::size_t start) {
    std::size_t end = start + 1;
    while (end < text_.size() && IsNamePart(text_[end]) && SpaceLength(text_, end) == 0) ++end;
    Token token = Make(TokenKind::Name, start, end - start);
    std::string_view word = token.text;
    if (word == "and") token.kind = TokenKind::And;
    else if (word == "or") token.kind = TokenKind::Or;
    else if (word == "not") token.kind = TokenKind::Not;
    else if (word == "true") token.kind = TokenKind::True;
    else if (word == "false") token.kind = TokenKind::False;
    else if (word == "if") token.kind = TokenKind::If;
    return token;
}

Token Lexer::LexText(std::size_t start) {
    std::size_t end = start + 1;
    while (true) {
        std::size_t quote = text_.find('\'', end);
        if (quote == std::string_view::npos) {
            return Fail("Missing closing quote for text starting", start);
        }
        if (quote + 1 < text_.size() && text_[quote + 1] == '\'') {
            end = quote + 2;  // a doubled quote inside the text
            continue;
        }
        Token token = Make(TokenKind::Text, start, quote + 1 - start);
        token.text = text_.substr(start + 1, quote - start - 1);
        return token;
    }
}

Token Lexer::LexBracketName(std::size_t start) {
    std::size_t close = text_.find(']', start + 1);
    if (close == std::string_view::npos) return Fail("Missing ']' for name starting", start);
    if (close == start + 1) return Fail("Empty name", start);
    Token token = Make(TokenKind::BracketName, start, close + 1 - start);
    token.text = text_.substr(start + 1, close - start - 1);
    return token;
}

}  // namespace Engine::Expression
