#pragma once
// Shows a piece as a ghost while it is placed: its colliders off (so the pointer's rays pass
// through it) and its renderers given replacement materials, a second set once it is ready to
// snap. The materials each renderer showed before are kept and given back by UnGhost. Ghosting
// can be switched off for everyone (ghostingEnabled), at once or after a delay.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Material;
class MeshRendererComponent;
}  // namespace Engine

namespace Snaploom {

class SnapGhostable : public Engine::ComponentOf<SnapGhostable> {
public:
    static bool ghostingEnabled;

    bool isGhosted = false;
    bool ghostRecursively = true;
    std::vector<std::shared_ptr<Engine::Material>> materialsForPlainGhosts;
    std::vector<std::shared_ptr<Engine::Material>> materialsForSnappedGhosts;

    void MakeGhost();
    void UnGhost();
    void SetSnapped(bool isSnapped);
    void EnableGhosting(float delaySeconds);
    void DisableGhosting(float delaySeconds);
    bool IsRenderingSnapped() const { return isRenderingSnapped_; }

private:
    std::vector<Engine::MeshRendererComponent*> Renderers() const;
    std::vector<std::pair<Engine::Ref<Engine::MeshRendererComponent>, std::vector<std::shared_ptr<Engine::Material>>>> saved_;
    bool isRenderingSnapped_ = false;
    bool wasGhostedRecursively_ = false;
};

}  // namespace Snaploom
