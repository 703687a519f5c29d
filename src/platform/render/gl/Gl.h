#pragma once
// OpenGL entry points through libepoxy. Included only by the render folder's implementation files.
#include <epoxy/gl.h>

#include <string>

namespace Engine::Gl {

// Logs and clears pending GL errors; returns false when there was one. `where` names the caller.
bool CheckErrors(const char* where);

}  // namespace Engine::Gl
