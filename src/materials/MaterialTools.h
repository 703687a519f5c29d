#pragma once
// Hierarchy material operations with a single search pattern (see MaterialSelection): colouring,
// placing catalogue textures through TextureManager, and locking ("£" put before the name, so
// that patterns written for the plain names no longer match).
#include <string>

#include "platform/core/Color.h"
#include "platform/math/Rect.h"

namespace Engine {
class SceneObject;
}

namespace Quorvel::Tools {

class MaterialTools {
public:
    static void ApplyColorToHierarchy(Engine::SceneObject* go, const std::string& colorID, const Engine::Color& col,
                                      const std::string& searchPattern, const std::string& exlusionPattern);
    // A row that fails (a blend-mode name that is no member) is logged with its reference and the
    // material, and the other materials still get theirs.
    static void ApplyParametersToHierarchy(Engine::SceneObject* go, const std::string& texID, const std::string& searchPattern,
                                           const std::string& exlusionPattern, const Engine::Rect& patternRect = Engine::Rect());
    static void LockMaterials(Engine::SceneObject* go, const std::string& searchPattern, const std::string& exlusionPattern);
};

}  // namespace Quorvel::Tools
