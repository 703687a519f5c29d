#pragma once
// Checks the interface on screen now as a user would meet it, so that a layout fault is found by
// a run rather than by eye: a control smaller than a fingertip or running off the screen, a
// caption cut off by its box or too small to read, two controls on top of each other or one
// hidden by an overlay, a caption that does not stand out from its background or stands on none
// (straight over the 3D view or a photo, which change under it). What a scroll view's viewport
// clips away is hidden.
#include <string>
#include <vector>

namespace App {

// One line per fault, naming the object by its path under its canvas; empty when all is well.
std::vector<std::string> AuditLayout();

// The script's layout-check: logs each fault as a warning ("Layout - ..."); empty when there is
// none, otherwise the failure of the command.
std::string CheckLayout();

// WCAG contrast ratio of two sRGB colours (1 to 21).
float ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2);

}  // namespace App
