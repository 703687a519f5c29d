#pragma once
// The screen commands of scripted runs, acting through the same input a user's taps and keys go
// through:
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
#include <string>

#include "Script.h"
#include "ScriptWords.h"

namespace App {

void AddScreenWords(ScriptWords& words);
// The text "Screen: NAME" with " + DIALOG" for each dialog shown.
std::string DescribeScreen();

}  // namespace App
