#include <cstdlib>

#include "platform/render/Window.h"

namespace Engine {

bool Window::IsDisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

}  // namespace Engine
