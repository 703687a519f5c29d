#include "platform/render/gl/Gl.h"

#include "platform/core/Log.h"

namespace Engine::Gl {

bool CheckErrors(const char* where) {
    bool clean = true;
    for (int guard = 0; guard < 16; ++guard) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        clean = false;
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "GL error 0x%04x in ", error);
        Log::Error(std::string(buffer) + where);
    }
    return clean;
}

}  // namespace Engine::Gl
