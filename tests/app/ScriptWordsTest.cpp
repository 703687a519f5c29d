// The table of script words and the text readers the words share.
#include "ScriptWords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "ScriptText.h"

namespace {

TEST(ScriptWords, EveryWordIsReadAndPlayed) {
    // With an empty table the loop below would pass without checking a single word.
    ASSERT_FALSE(App::AllScriptWords().empty());
    for (const auto& [name, word] : App::AllScriptWords()) {
        EXPECT_TRUE(word.read) << name;
        EXPECT_TRUE(word.play) << name;
        // Addresses are compared, not contents: the lookup has to hand back the entry stored in
        // the shared table itself. That is also why the loop binds by reference, since a copied
        // entry would have another address.
        EXPECT_EQ(App::FindScriptWord(name), &word) << name;
    }
    EXPECT_EQ(App::FindScriptWord("jump"), nullptr);
}

// Two feature files adding the same word would leave one of them unreachable.
TEST(ScriptWords, NoWordIsAddedByTwoFeatures) {
    // The words are collected a second time here, with a list that receives the repeated names.
    // The equal sizes then show that this fresh collection and the shared table hold the same
    // number of words.
    std::vector<std::string> twice;
    const App::ScriptWords words = App::CollectScriptWords(&twice);
    EXPECT_EQ(twice, std::vector<std::string>());
    EXPECT_EQ(words.size(), App::AllScriptWords().size());
}

// The README's table of script commands is what users read: it names exactly the words the app
// knows.
TEST(ScriptWords, TheReadmeTableNamesEveryWord) {
    std::ifstream readme(QUORVEL_README);
    ASSERT_TRUE(readme) << QUORVEL_README;
    std::set<std::string> documented;
    std::string line;
    bool inSection = false;
    while (std::getline(readme, line)) {
        // Every line that starts with "## " sets the flag anew, so the next heading of that level
        // ends the section. A "### " line does not match, its third character being "#", and
        // leaves the flag as it was.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Scripted runs";
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        // The row prefix is three characters long, so the word starts at index 3 and runs to the
        // first blank or backquote: a row starting "| `tap X Y`" gives "tap", without its
        // arguments.
        const auto end = line.find_first_of(" `", 3);
        documented.insert(line.substr(3, end - 3));
    }
    std::set<std::string> known;
    for (const auto& entry : App::AllScriptWords()) known.insert(entry.first);
    // Equal sets catch both mistakes: a word the README leaves out and a documented word the app
    // does not know.
    EXPECT_EQ(documented, known);
}

TEST(ScriptWords, OnlyTheInputWordsNeedTheHeadlessDisplaysInput) {
    // The words that need no input share one script, since a single wrong one among them would
    // turn its result. Each input word has a script of its own, so that it must raise the need by
    // itself.
    struct Case {
        const char* text;
        bool needsInput;
    } const cases[] = {
        {"frames 1\nwait-idle\nscreen\nshow Accueil\nlayout-check\nwheel 2\nlog x\n", false},
        {"tap 1 2\n", true},
        {"drag 1 2 3 4 5\n", true},
        {"touch 1 2\n", true},
        {"touch-drag 1 2 3 4 5\n", true},
        {"key Escape\n", true},
        {"tap-text Créer\n", true},
        {"touch-text Créer\n", true},
        {"back\n", true},
        {"type Maison\n", true},
    };
    for (const Case& c : cases) {
        const App::Script script = App::ParseScript(c.text, "s.txt");
        ASSERT_EQ(script.error, "") << c.text;
        EXPECT_EQ(script.NeedsInput(), c.needsInput) << c.text;
    }
}

TEST(ScriptText, SplitsWordsAtBlanksAndTrimsTheRest) {
    struct Case {
        std::string text;
        std::string word;
        std::string rest;
    } const cases[] = {
        {"  snap \t on\r", "snap", "on"},
        {"photo /tmp/a b.jpg ", "photo", "/tmp/a b.jpg"},
        {"spawn", "spawn", ""},
        {" \t\r", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // TakeWord cuts the word off the string it is given and leaves the trimmed remainder
        // there, so it works on a copy and has to run before the remainder is compared.
        std::string rest = c.text;
        EXPECT_EQ(App::TakeWord(rest), c.word) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
    EXPECT_EQ(App::Trim(" \t a b \r"), "a b");
    EXPECT_EQ(App::Words("  PoteauG \tR#Vg1  x "), (std::vector<std::string>{"PoteauG", "R#Vg1", "x"}));
    EXPECT_TRUE(App::Words(" \t ").empty());
}

TEST(ScriptText, ReadsNumbersOnlyWhole) {
    // The whole word must be the number: "12x" and " 1" are refused by both readers. "2.5" and
    // "1e3" are numbers for the float reader only, and "99999999999" is too large for a 32-bit int
    // while a float holds it rounded.
    struct Case {
        const char* word;
        bool isInt;
        bool isFloat;
    } const cases[] = {
        {"12", true, true}, {"-3", true, true}, {"2.5", false, true}, {"1e3", false, true}, {"", false, false},
        {"12x", false, false}, {" 1", false, false}, {"x", false, false}, {"99999999999", false, true},
    };
    for (const Case& c : cases) {
        int i = 0;
        float f = 0.0f;
        EXPECT_EQ(App::ReadInt(c.word, i), c.isInt) << c.word;
        EXPECT_EQ(App::ReadFloat(c.word, f), c.isFloat) << c.word;
    }
    int i = 0;
    float f = 0.0f;
    ASSERT_TRUE(App::ReadInt("-42", i));
    EXPECT_EQ(i, -42);
    ASSERT_TRUE(App::ReadFloat("-4.5", f));
    // -4.5 has an exact binary form, so plain equality holds without a tolerance.
    EXPECT_EQ(f, -4.5f);
}

}  // namespace
