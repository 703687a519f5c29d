#pragma once
// The table of script words. Each feature adds its commands from its own file: the word, how the
// rest of its line is read, and how it plays in the frame loop. The reader (Script.cpp) and the
// runner (ScriptRunner.cpp) only look words up here.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Script.h"

namespace App {

class ScriptRunner;

struct ScriptWord {
    using Read = std::function<std::string(const std::string& rest, ScriptCommand& command)>;
    using Play = std::function<bool(ScriptRunner& runner, const ScriptCommand& command, bool first)>;
    // Reads the rest of the line (trimmed) into the command, whose `name` and `line` are set;
    // empty when the line is good, else the reason ("photo needs a file").
    Read read;
    // Plays the command: true once it is done, false to come back in the next frame. `first` is
    // true in the frame it begins.
    Play play;
    // The command acts through the headless display's input.
    bool usesInput = false;
};

using ScriptWords = std::map<std::string, ScriptWord>;

// Every word the app knows; filled on first use.
const ScriptWords& AllScriptWords();
// Asks each feature for its words; a word that two features add is logged and named in `twice`.
ScriptWords CollectScriptWords(std::vector<std::string>* twice);
// The word's entry; none for an unknown word.
const ScriptWord* FindScriptWord(const std::string& name);

// Common forms of reading and playing.
namespace WordForms {
// The rest of the line is the command's text and must not be empty; `what` names it ("a path").
ScriptWord::Read NeedsText(const std::string& what);
// The command takes no argument.
ScriptWord::Read NoArgument();
// Runs at once and is done in the same frame; a non-empty answer fails the run with it.
ScriptWord::Play Once(std::function<std::string(const ScriptCommand&)> run);
}  // namespace WordForms

}  // namespace App
