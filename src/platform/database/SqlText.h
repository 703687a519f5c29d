#pragma once
// Helpers for SQL statements composed as text.
#include <string>
#include <string_view>

namespace Engine {

class SqlText {
public:
    // True for a plain identifier: [A-Za-z_][A-Za-z0-9_]*. Table and column names that go into a
    // statement unquoted are checked with this.
    static bool IsPlainIdentifier(std::string_view name);

    // `value` as a string literal: in single quotes, every single quote inside doubled, so the
    // value can never end the literal ("l'arc" -> 'l''arc').
    static std::string QuoteLiteral(std::string_view value);
};

}  // namespace Engine
