#pragma once
// The script runner's own words:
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
//   log PATTERN                fail the run unless some log line so far contains PATTERN
//   select ID VALUE            apply a selection as the menu sends it: ID is one word
//                              ("coloris", "toles@Z1"), VALUE the rest of the line
//   selections                 log the recorded selections, one line each
#include "ScriptWords.h"

namespace App {

void AddCoreWords(ScriptWords& words);

}  // namespace App
