#include "platform/render/gl/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <string>

#include "platform/core/Log.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace Engine {

namespace {

// EGL displays are per process and eglInitialize is not counted. The display stays initialised
// for the life of the process once it was: terminating it would unload the driver under other
// contexts, and making a new display for each context costs a driver start-up each time.

bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[length] == ' ' || p[length] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

std::string ErrorText(const char* what) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " (EGL error 0x%04x)", eglGetError());
    return std::string("Headless context: ") + what + buffer;
}

EGLDisplay OpenDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") &&
        (HasExtension(clientExtensions, "EGL_EXT_platform_base") || HasExtension(clientExtensions, "EGL_KHR_platform_base"))) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) return display;
        }
    }
    // Drivers without the surfaceless platform may still offer a default display.
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

EGLContext CreateContext(EGLDisplay display, bool es) {
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return EGL_NO_CONTEXT;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_RED_SIZE, 8,
                                       EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        // Contexts without a config are fine for framebuffer-only drawing.
        if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) return EGL_NO_CONTEXT;
        config = nullptr;
    }
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttributes : desktopAttributes);
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Create(const HeadlessContextSettings& settings) {
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        Log::Warning(ErrorText("no EGL display"));
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        Log::Warning(ErrorText("eglInitialize failed"));
        return nullptr;
    }
    std::unique_ptr<HeadlessContext> result(new HeadlessContext());
    result->display_ = display;
    result->width_ = settings.screenWidth > 0 ? settings.screenWidth : 1;
    result->height_ = settings.screenHeight > 0 ? settings.screenHeight : 1;

    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        Log::Warning("Headless context: the EGL display cannot make a context current without a surface");
        return nullptr;
    }
    EGLContext context = EGL_NO_CONTEXT;
    if (!settings.preferEs) context = CreateContext(display, false);
    if (context != EGL_NO_CONTEXT) {
        result->api_ = GraphicsApi::DesktopCore;
    } else {
        context = CreateContext(display, true);
        result->api_ = GraphicsApi::Es3;
    }
    if (context == EGL_NO_CONTEXT) {
        Log::Warning(ErrorText("no OpenGL 3.3 core or OpenGL ES 3.0 context"));
        return nullptr;
    }
    result->context_ = context;
    if (!result->MakeCurrent()) {
        Log::Warning(ErrorText("eglMakeCurrent failed"));
        return nullptr;
    }
    result->ReadContextTexts();
    return result;
}

HeadlessContext::~HeadlessContext() {
    auto display = static_cast<EGLDisplay>(display_);
    if (!display) return;
    if (context_) {
        if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
    eglReleaseThread();
}

bool HeadlessContext::MakeCurrent() {
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

}  // namespace Engine
