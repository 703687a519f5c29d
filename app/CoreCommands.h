#pragma once
// The script runner's own words: product, frames, wait-idle, screenshot, tap, drag, touch,
// touch-drag, key, log, tool, select and selections (Script.h says what each does).
#include "ScriptWords.h"

namespace App {

void AddCoreWords(ScriptWords& words);

}  // namespace App
