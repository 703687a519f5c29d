// The browser has no surfaceless GL: every context there belongs to the page's canvas (Window).
#include "platform/render/gl/HeadlessContext.h"

#include "platform/core/Log.h"

namespace Engine {

std::unique_ptr<HeadlessContext> HeadlessContext::Create(const HeadlessContextSettings&) {
    Log::Warning("Headless context: not available in the browser; the page's canvas is the screen");
    return nullptr;
}

HeadlessContext::~HeadlessContext() = default;

// Never made, so never current.
bool HeadlessContext::MakeCurrent() { return display_ && context_; }

}  // namespace Engine
