#pragma once
// One headless GL context for the GL tests of this executable, made on first use. Tests skip
// (with the reason) where EGL cannot give a context, and fail there in the test script's runs.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/GraphicsContext.h"
#include "support/GlRequirement.h"

namespace RenderTest {

// The shared context, current; none when unavailable.
Engine::GraphicsContext* SharedContext();

// A second context speaking OpenGL ES 3, made on first use.
Engine::GraphicsContext* SharedEsContext();

}  // namespace RenderTest

#define REQUIRE_GL_CONTEXT(context)                                                     \
    do {                                                                                \
        if (!(context)) SKIP_OR_FAIL_WITHOUT_GL("no headless OpenGL context (EGL unavailable)"); \
        (context)->MakeCurrent();                                                       \
    } while (false)
