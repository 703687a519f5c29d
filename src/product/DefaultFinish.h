#pragma once
// DefaultFinish: the catalogue finish a part wears when its product is loaded (the stone facing
// of a wall, the slats of a panel): a T_TEXTURES reference placed on the materials of the
// component's own object by the texture manager, with the reference's row (its texture, slot,
// real size and alignment). The rows arrive a moment after the app starts, so the finish waits
// for them (and for the mesh reshaping, which changes the sizes the placement reads); a part
// whose main or detail texture was changed since it was loaded (a product method, a selection
// made in between, a restored project's) keeps that change.
// With no texture manager running there is no row to place, and nothing is applied.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace Configuration {

class DefaultFinish : public Engine::ComponentOf<DefaultFinish> {
public:
    // The T_TEXTURES reference.
    std::string ref;

    // True once the finish was placed (or given up: no texture manager).
    bool Done() const { return done_; }
    // Finishes still waiting for the rows or the reshaping, in the whole scene.
    static int Pending();

protected:
    // Counted as pending from the moment the part exists, so a product loaded with the rows already
    // known is not idle before its finish is placed.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Before {
        std::shared_ptr<Engine::Material> material;
        std::shared_ptr<Engine::Texture2D> main;
        std::shared_ptr<Engine::Texture2D> detail;
    };
    Engine::Routine Apply();
    void Place();

    std::vector<Before> before_;
    bool done_ = false;
    bool counted_ = false;
};

}  // namespace Configuration
