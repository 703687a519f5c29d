// The snapping and spawning commands of scripts, as the script reader takes them.
#include <gtest/gtest.h>

#include "Script.h"


// One script mixes commands without arguments, with a word and with a signed number. The sign of
// the wheel count has to survive reading: -3 and 2 are opposite directions.
TEST(PlacementCommands, AreReadWithTheirArguments) {
    const App::Script script = App::ParseScript("snap on\nsnap off\nspawn\nwheel -3\nwheel 2\n", "s.txt");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 5u);
    // The id falls back to the command's name, so both snap lines share the id "snap" and differ
    // only in their text.
    for (const auto& command : script.commands) EXPECT_EQ(command.id, command.name);
    EXPECT_EQ(script.commands[0].id, "snap");
    EXPECT_EQ(script.commands[0].text, "on");
    EXPECT_EQ(script.commands[1].text, "off");
    EXPECT_EQ(script.commands[2].id, "spawn");
    EXPECT_EQ(script.commands[3].count, -3);
    EXPECT_EQ(script.commands[4].count, 2);
}

// An error rejects the whole script, not just its line: in the "spawn gate" case the valid "frames
// 1" before it is dropped too, and the message counts lines from 1, giving s.txt:2.
TEST(PlacementCommands, BadArgumentsAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"snap\n", "s.txt:1: snap needs on or off, not ''"},
             Case{"snap yes\n", "s.txt:1: snap needs on or off, not 'yes'"},
             Case{"frames 1\nspawn gate\n", "s.txt:2: spawn takes no argument, not 'gate'"},
             Case{"wheel\n", "s.txt:1: wheel needs a whole number of steps other than 0, not ''"},
             Case{"wheel 0\n", "s.txt:1: wheel needs a whole number of steps other than 0, not '0'"},
             Case{"wheel 2.5\n", "s.txt:1: wheel needs a whole number of steps other than 0, not '2.5'"},
             Case{"wheel up\n", "s.txt:1: wheel needs a whole number of steps other than 0, not 'up'"},
         }) {
        const App::Script script = App::ParseScript(c.text, "s.txt");
        EXPECT_EQ(script.error, c.error) << c.text;
        EXPECT_TRUE(script.commands.empty()) << c.text;
    }
}
