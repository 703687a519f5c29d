#pragma once
// The screen commands of scripted runs: tap-text, touch-text, back, type, show, screen and
// layout-check, acting through the same input a user's taps and keys go through.
#include <string>

#include "Script.h"
#include "ScriptWords.h"

namespace App {

void AddScreenWords(ScriptWords& words);
// The text "Screen: NAME" with " + DIALOG" for each dialog shown.
std::string DescribeScreen();

}  // namespace App
