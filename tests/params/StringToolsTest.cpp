#include "params/StringTools.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quorvel::Tools::StringTools;
using Kind = StringTools::StringTest;

TEST(StringTools, GetStringTestClassifiesStarPatterns) {
    struct Case {
        const char* pattern;
        Kind test;
        const char* text;
    };
    const Case cases[] = {
        {"*", Kind::All, "*"},
        {"Panneau*", Kind::StartsWith, "Panneau"},
        {"*Panneau", Kind::EndsWith, "Panneau"},
        {"*|Type@Tole*", Kind::Contains, "|Type@Tole"},
        {"a*b", Kind::None, "ab"},
        {"*a*b*", Kind::Contains, "ab"},
        {"**", Kind::Contains, ""},
        {"", Kind::None, ""},
        {"Tole", Kind::Exactly, "Tole"},
        {"  ", Kind::Exactly, "  "},
    };
    for (const Case& c : cases) {
        std::string text = "stale";
        EXPECT_EQ(StringTools::GetStringTest(c.pattern, text), c.test) << c.pattern;
        EXPECT_EQ(text, c.text) << c.pattern;
    }
}

TEST(StringTools, TestStringTrimsBothSidesAndIsCaseSensitive) {
    struct Case {
        const char* base;
        Kind test;
        const char* search;
        bool passes;
    };
    const Case cases[] = {
        {"  Tole pleine \t", Kind::StartsWith, "Tole", true},
        {"Tole pleine", Kind::StartsWith, " tole", false},
        {"Tole pleine\n", Kind::EndsWith, "pleine ", true},
        {"Tole pleine", Kind::EndsWith, "Tole", false},
        {"xx Tole xx", Kind::Contains, "Tole", true},
        {"xx tole xx", Kind::Contains, "Tole", false},
        {" Tole ", Kind::Exactly, "Tole", true},
        {"Tole2", Kind::Exactly, "Tole", false},
        {" \t ", Kind::Empty, "", true},
        {"", Kind::Empty, "x", true},
        {"x", Kind::Empty, "", false},
        {"x", Kind::NotEmpty, "", true},
        {"   ", Kind::NotEmpty, "", false},
        {"anything", Kind::None, "other", true},
        {"anything", Kind::All, "other", true},
        // The no-break space (U+00A0) and the ideographic space (U+3000) count as white space.
        {"\xC2\xA0Tole\xE3\x80\x80", Kind::Exactly, "Tole", true},
        // An accented letter whose UTF-8 encoding ends like a blank is not trimmed.
        {"Tol\xC3\xA0", Kind::EndsWith, "\xC3\xA0", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringTools::TestString(c.base, c.test, c.search), c.passes)
            << "'" << c.base << "' vs '" << c.search << "' test " << static_cast<int>(c.test);
    }
}

TEST(StringTools, HasPatternCombinesClassificationAndTest) {
    struct Case {
        const char* value;
        const char* pattern;
        bool passes;
    };
    const Case cases[] = {
        {"Panneau plein", "Panneau*", true},
        {"Grand Panneau", "Panneau*", false},
        {"Grand Panneau", "*Panneau", true},
        {"a|Type@Tole|b", "*|Type@Tole*", true},
        {"a|Type@Bois|b", "*|Type@Tole*", false},
        {"whatever", "*", true},
        {"whatever", "", true},
        {"whatever", "a*b", true},  // a star only inside matches everything
        {"Tole", "Tole", true},
        {"Toles", "Tole", false},
        {"  ", "  ", true},  // blanks only: Exactly with a search text that trims to nothing
        {"x", "  ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringTools::HasPattern(c.value, c.pattern), c.passes) << c.value << " ~ " << c.pattern;
}

TEST(StringTools, RemoveAccentsReplacesOnlyTheListedLetters) {
    EXPECT_EQ(StringTools::RemoveAccents("P\xC3\xA9tale \xC3\xA0 \xC5\x93illet"), "Petale e oeillet");
    // É È ê ë À î ï Ç ç Ù
    EXPECT_EQ(StringTools::RemoveAccents("\xC3\x89\xC3\x88\xC3\xAA\xC3\xAB\xC3\x80\xC3\xAE\xC3\xAF\xC3\x87\xC3\xA7\xC3\x99"),
              "eeeeeiiccu");
    // â ô û ù Œ and ordinary text stay.
    const std::string untouched = "\xC3\xA2\xC3\xB4\xC3\xBB\xC3\xB9\xC5\x92 Abc-09";
    EXPECT_EQ(StringTools::RemoveAccents(untouched), untouched);
    // Broken UTF-8 stays as it is: a lone lead byte at the end, a lone continuation byte.
    const std::string broken = "a\xA9z\xC3";
    EXPECT_EQ(StringTools::RemoveAccents(broken), broken);
}

TEST(StringTools, RemoveSpacesRemovesOnlyTheSpaceCharacter) {
    EXPECT_EQ(StringTools::RemoveSpaces(StringTools::RemoveAccents("P\xC3\xA9tale \xC3\xA0 \xC5\x93illet")),
              "Petaleeoeillet");
    EXPECT_EQ(StringTools::RemoveSpaces(" a\tb \xC2\xA0"), "a\tb\xC2\xA0");
}

}  // namespace
