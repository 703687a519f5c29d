// The browser has no camera tracking: the home screen's AR button says so and leads nowhere.
#include "ArView.h"

namespace App {

void InstallArView(const ArViewWiring&) {}
bool ArViewOpensCamera() { return false; }

}  // namespace App
