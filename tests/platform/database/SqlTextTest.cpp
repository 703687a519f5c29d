#include "platform/database/SqlText.h"

#include <gtest/gtest.h>

using Engine::SqlText;

TEST(SqlTextTest, PlainIdentifiers) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"T_TRAD_FR", true}, {"_x9", true},      {"a", true},          {"", false},
                 {"9abc", false},     {"id name", false}, {"t;DROP", false},    {"n'a", false},
                 {"T-UI", false},     {"é", false},       {"id)--", false},     {"\"quoted\"", false}};
    for (const auto& c : cases) EXPECT_EQ(SqlText::IsPlainIdentifier(c.name), c.plain) << c.name;
}

TEST(SqlTextTest, QuotedLiteralsDoubleEveryApostrophe) {
    const struct {
        const char* value;
        const char* quoted;
    } cases[] = {{"", "''"}, {"RAL9016", "'RAL9016'"}, {"l'arc", "'l''arc'"}, {"''", "''''''"}, {"%A%", "'%A%'"}};
    for (const auto& c : cases) EXPECT_EQ(SqlText::QuoteLiteral(c.value), c.quoted) << c.value;
}
