#pragma once
// The script commands of the site photo and of snapshot exports:
//   photo FILE                 show a photo file as the site photo, at the default placement (a file
//                              that cannot be used is logged as an error and changes nothing)
//   photo-move DX DY           drag the photo by DX, DY screen pixels (y down, as screen points)
//   photo-scale S              scale the photo by the factor S, as a pinch would (0.5 to 2.5)
//   export PATH SIZE [transparent]   render the main camera into a SIZE x SIZE picture at PATH
//   drop X Y FILE              drop a file on the window at a screen point, as the desktop does
//   sun AZIMUTH ELEVATION      the sun's direction in degrees (elevation 5 to 85)
//   capture                    take a screenshot as "Capture" does and keep it as "Enregistrer" does
//                              (a few frames later)
//   snapshot PRODUCTPATH       export as the app does, into the open project's capture folder, named
//                              after the path's last part and the date and time
#include "ScriptWords.h"

namespace App {

void AddPhotoWords(ScriptWords& words);

}  // namespace App
