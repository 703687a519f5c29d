// Reading scripts: every command form, and the file:line:reason of bad lines.
#include "Script.h"

#include <gtest/gtest.h>

namespace {

using App::ParseScript;

TEST(Script, ReadsEveryCommandAndKeepsTheRestOfTheLineAsText) {
    const App::Script script = ParseScript(
        "# a comment\n"
        "\n"
        "product  VoletPersienne \n"
        "frames 3\n"
        "wait-idle\n"
        "screenshot /tmp/l'été 2/shot.png\n"
        "tap 10 20.5\n"
        "drag 1 2 3 4 5\n"
        "key Escape\n"
        "key F12\n"
        "key q\n"
        "log Product shown: l'arc  de triomphe\n"
        "select  toles@Z#All   tap_2s18mm d'Alu \n"
        "selections\n",
        "s.txt");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 12u);
    EXPECT_EQ(script.commands[0].name, "product");
    // The blanks before and after the argument are trimmed.
    EXPECT_EQ(script.commands[0].text, "VoletPersienne");
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].count, 3);
    EXPECT_EQ(script.commands[2].name, "wait-idle");
    // Spaces, apostrophes and accents need no quoting, because the path is simply the rest of the
    // line.
    EXPECT_EQ(script.commands[3].text, "/tmp/l'été 2/shot.png");
    EXPECT_EQ(script.commands[4].from, Engine::Vector2(10, 20.5f));
    EXPECT_EQ(script.commands[5].from, Engine::Vector2(1, 2));
    EXPECT_EQ(script.commands[5].to, Engine::Vector2(3, 4));
    // The first four numbers of drag fill from and to, and the fifth, its number of frames, shares
    // the field that frames uses.
    EXPECT_EQ(script.commands[5].count, 5);
    EXPECT_EQ(script.commands[6].key, Engine::Key::Escape);
    EXPECT_EQ(script.commands[7].key, Engine::Key::F12);
    // A key named by a single character has that character's code as its value, whereas Escape and
    // F12 are looked up by name.
    EXPECT_EQ(script.commands[8].key, static_cast<Engine::Key>('q'));
    EXPECT_EQ(script.commands[9].text, "Product shown: l'arc  de triomphe");
    EXPECT_EQ(script.commands[10].name, "select");
    EXPECT_EQ(script.commands[10].id, "toles@Z#All");
    // The first word becomes the id and the rest the value. The blanks between and after them go,
    // but the one inside the value stays.
    EXPECT_EQ(script.commands[10].text, "tap_2s18mm d'Alu");
    EXPECT_EQ(script.commands[11].name, "selections");
    EXPECT_TRUE(script.NeedsInput());
}

TEST(Script, BadLinesAreNamedWithTheirFileLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"frames 2\njump 3\n", "s.txt:2: unknown command 'jump'"},
        {"frames lots\n", "s.txt:1: frames needs one whole number >= 0, not 'lots'"},
        {"frames -1\n", "s.txt:1: frames needs one whole number >= 0, not '-1'"},
        {"frames 1 2\n", "s.txt:1: frames needs one whole number >= 0, not '1 2'"},
        {"# ok\nproduct\n", "s.txt:2: product needs a keyword"},
        {"screenshot   \n", "s.txt:1: screenshot needs a path"},
        {"log\n", "s.txt:1: log needs a pattern"},
        {"wait-idle now\n", "s.txt:1: wait-idle takes no argument, not 'now'"},
        {"tap 10\n", "s.txt:1: tap needs 2 numbers"},
        {"tap 10 x\n", "s.txt:1: tap 'x' is not a number"},
        {"tap 1 2 3\n", "s.txt:1: tap unexpected '3' after 2 numbers"},
        {"drag 1 2 3 4 0\n", "s.txt:1: drag needs a whole number of frames >= 1"},
        {"drag 1 2 3 4 2.5\n", "s.txt:1: drag needs a whole number of frames >= 1"},
        {"key Hyper\n", "s.txt:1: key 'Hyper' is not a key name"},
        {"key\n", "s.txt:1: key '' is not a key name"},
        {"select coloris\n", "s.txt:1: select needs a selection id and a value"},
        {"select\n", "s.txt:1: select needs a selection id and a value"},
        {"selections all\n", "s.txt:1: selections takes no argument, not 'all'"},
    };
    for (const Case& c : cases) {
        const App::Script script = ParseScript(c.text, "s.txt");
        EXPECT_EQ(script.error, c.error) << c.text;
        EXPECT_TRUE(script.commands.empty()) << c.text;
    }
}

TEST(Script, AMissingFileIsAnError) {
    // A file that cannot be opened is reported in the same error field as a bad line, with 0 as
    // the line since none was read.
    EXPECT_EQ(App::ReadScript("/nonexistent/s.txt").error, "/nonexistent/s.txt:0: the script cannot be read");
}

}  // namespace
