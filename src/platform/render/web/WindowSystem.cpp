#include "platform/render/Window.h"

namespace Engine {

// The page's canvas is always there.
bool Window::IsDisplayAvailable() { return true; }

}  // namespace Engine
