#pragma once
// One headless GL context per test executable, made on first use and kept for the process (a
// driver start per test would dominate the run time). Tests skip (with the reason) where EGL
// cannot give a context, and fail there in the test script's runs. Linked by the test folders
// that draw (quorvel_test_gl_support).
#include <gtest/gtest.h>

#include "platform/render/GraphicsContext.h"
#include "support/GlRequirement.h"

namespace TestSupport {

// The shared desktop-profile context; none when unavailable.
Engine::GraphicsContext* SharedGlContext();

// A second context speaking OpenGL ES 3, made on first use.
Engine::GraphicsContext* SharedGlEsContext();

}  // namespace TestSupport

#define REQUIRE_GL_CONTEXT(context)                                                     \
    do {                                                                                \
        if (!(context)) SKIP_OR_FAIL_WITHOUT_GL("no headless OpenGL context (EGL unavailable)"); \
        (context)->MakeCurrent();                                                       \
    } while (false)
