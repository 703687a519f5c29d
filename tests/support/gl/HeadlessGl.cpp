#include "support/gl/HeadlessGl.h"

#include <memory>

namespace TestSupport {

namespace {
// Released by the process exit; destroying contexts between tests would cost a driver start-up each.
std::unique_ptr<Engine::GraphicsContext>& Desktop() {
    static auto context = Engine::GraphicsContext::CreateHeadless({128, 96, false});
    return context;
}
std::unique_ptr<Engine::GraphicsContext>& Es() {
    static auto context = Engine::GraphicsContext::CreateHeadless({128, 96, true});
    return context;
}
}  // namespace

Engine::GraphicsContext* SharedGlContext() { return Desktop().get(); }

Engine::GraphicsContext* SharedGlEsContext() { return Es().get(); }

}  // namespace TestSupport
