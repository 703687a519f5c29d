// The browser build has no webcam capture: the camera button says so.
#include "WebcamCapture.h"

namespace App {

void InstallWebcamCapture() {}

}  // namespace App
