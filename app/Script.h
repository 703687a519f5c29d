#pragma once
// Scripted runs: a text file of commands, one a line, "#" starting a comment line. Arguments are
// separated by blanks; a command's last argument that is a name or a text (a keyword, a path, a
// pattern) is the rest of the line, so it may hold blanks and apostrophes. Screen points are
// pixels from the top-left corner of the screen, as in screenshots.
//
// The commands are a table of words (ScriptWords.h); each feature's file says what its words do
// (CoreCommands.h, ScreenCommands.h, ProjectCommands.h, PlacementCommands.h, PhotoCommands.h,
// TransferCommands.h, InterfaceCommands.h, SceneCommands.h), and the README's table lists them
// all.
//
// Reading checks every line before anything runs: an unknown command or a bad argument is
// reported with the file, the line number and the reason.
#include <optional>
#include <string>
#include <vector>

#include "placement/ElementHandleManager.h"
#include "platform/core/Key.h"
#include "platform/math/Vector2.h"

namespace App {

struct ScriptCommand {
    std::string name;  // the command word, the key of its entry in the table (ScriptWords.h)
    int line = 0;
    std::string text;  // keyword, path, pattern, project name or selection value
    std::string id;    // selection id, or a second word
    int count = 0;     // frames, a size, a number of steps
    Engine::Vector2 from;
    Engine::Vector2 to;
    Engine::Key key = Engine::Key::None;
    Configurator::ElementHandleManager::Tool tool = Configurator::ElementHandleManager::Tool::None;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
    // "FILE:LINE: reason" of the first bad line; empty when the script is good.
    std::string error;
    bool NeedsInput() const;
};

// Reads a script's text; `file` names it in the error.
Script ParseScript(const std::string& text, const std::string& file);
// Reads a script file; a file that cannot be read is an error too.
Script ReadScript(const std::string& path);

std::optional<Engine::Key> KeyByName(const std::string& name);

}  // namespace App
