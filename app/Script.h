#pragma once
// Scripted runs: a text file of commands, one a line, "#" starting a comment line. Arguments are
// separated by blanks; a command's last argument that is a name or a text (a keyword, a path, a
// pattern) is the rest of the line, so it may hold blanks and apostrophes. Screen points are
// pixels from the top-left corner of the screen, as in screenshots.
//
//   product KEYWORD            load a catalogue product by keyword
//   frames N                   run N frames
//   wait-idle                  run frames until nothing loads, the reshaping queue is idle and the
//                              elements have applied their descriptions
//   screenshot PATH            write the screen at the end of this frame (PNG, or JPEG for .jpg)
//   tap X Y                    press and release at a point
//   drag X1 Y1 X2 Y2 FRAMES    press, move over FRAMES frames, release
//   touch X Y                  a finger's tap at a point
//   touch-drag X1 Y1 X2 Y2 FRAMES   one finger down, moved over FRAMES frames, lifted
//   key NAME                   a key stroke: a character, or Return, Escape, Space, Tab,
//                              Backspace, Delete, Up, Down, Left, Right, Home, End, PageUp,
//                              PageDown, F1 ... F12
//   tool NAME                  the placement tool: move, rotate, scale, depth or none
//   snap on|off, spawn         snapping and spawning (PlacementCommands.h)
//   log PATTERN                fail the run unless some log line so far contains PATTERN
//   project-new NAME           create the project NAME and open its (empty) element set
//   project-open NAME          open the project NAME and read its element file
//   element-add KEYWORD        add the catalogue product KEYWORD to the scene, beside the others;
//                              the product configured so far stays as an element of the project
//   configuration NAME         build the prebuilt configuration NAME (configs/NAME.xml in the
//                              shipped assets) and show it beside the products
//   element-edit ID            make the element ID of the open project, standing in the scene,
//                              the product configured (selections and tools apply to it)
//   element-clone [ID]         clone a saved element of the open project (the one last saved or
//                              edited when no id is given), one unit further along x
//   element-delete [ID]        delete a saved element of the open project (the same one by default)
//   project-save               add the product being configured to the open project and save
//                              the project's element file
//   select ID VALUE            apply a selection as the menu sends it: ID is one word
//                              ("coloris", "toles@Z1"), VALUE the rest of the line
//   selections                 log the recorded selections, one line each
//   tap-text CAPTION           tap the one visible, pressable control showing CAPTION (fails when
//                              there is none or more than one)
//   back                       what the Escape key does: close the dialog, go up one screen, or
//                              ask whether to quit on Accueil
//   screen                     log the current screen and the dialogs shown ("Screen: Projet")
//   layout-check               fail when a control on screen is under 48 units or runs off the
//                              screen, a caption is cut off, smaller than 24 units or low in
//                              contrast, or controls overlap
//   show NAME                  switch to the main screen NAME (Accueil, Projet, Catalogue,
//                              Configurateur, Réalité augmentée) as its buttons would
//   touch-text CAPTION         the same with a finger's tap
//   type TEXT                  type the text into the focused input field
//   download URL NAME          fetch URL and keep it as NAME in the data folder (TransferCommands.h)
//   photo, photo-move, photo-scale, export   the site photo and snapshot exports (PhotoCommands.h)
//   scenes, scene-load, scene-unload, open-url   scenes and web pages (InterfaceCommands.h)
//   transfer-model, parts, drive   the small scene components (SceneCommands.h)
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
    enum class Kind { Product, Frames, WaitIdle, Screenshot, Tap, Drag, Key, Log, ProjectNew, ProjectOpen, ProjectSave, ElementAdd, Configuration, ElementEdit, ElementClone, ElementDelete, Tool,
                      Select, Selections, Placement, Transfer, Photo, PhotoMove, PhotoScale, Export, Drop, Sun, Snapshot, TapText, Back, Screen, Type, Touch,
                      TouchDrag, TouchText, Show, Capture, LayoutCheck, Interface, Scene };
    Kind kind = Kind::Frames;
    int line = 0;
    std::string text;  // keyword, path, pattern, project name or selection value
    std::string id;    // selection id
    int count = 0;     // frames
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
