#include "platform/render/GraphicsContext.h"

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/HeadlessContext.h"

namespace Engine {

GraphicsContext::~GraphicsContext() = default;

std::unique_ptr<GraphicsContext> GraphicsContext::CreateHeadless(const HeadlessContextSettings& settings) {
    return HeadlessContext::Create(settings);
}

void GraphicsContext::ReadContextTexts() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    versionText_ = version ? version : "";
    rendererText_ = renderer ? renderer : "";
}

}  // namespace Engine
