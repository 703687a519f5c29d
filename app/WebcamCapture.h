#pragma once
// Gives the desktop services their webcam: one picture from the first V4L2 camera through OpenCV's
// capture (the same capture the AR screen reads). The browser build has none.
namespace App {

void InstallWebcamCapture();

}  // namespace App
