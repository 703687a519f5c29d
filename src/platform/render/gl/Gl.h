#pragma once
// OpenGL entry points: through libepoxy on the desktop; in the browser straight from emscripten's
// OpenGL ES 3.0 (WebGL 2) headers, where only the ES path of the renderer runs. Included only by
// the render folder's implementation files.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace Engine::Gl {

// The browser offers WebGL 2 alone, i.e. OpenGL ES 3.0: no desktop profile is asked for there.
#ifdef __EMSCRIPTEN__
inline constexpr bool kEsOnly = true;
#else
inline constexpr bool kEsOnly = false;
#endif

// Logs and clears pending GL errors; returns false when there was one. `where` names the caller.
bool CheckErrors(const char* where);

}  // namespace Engine::Gl
