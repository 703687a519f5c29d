#pragma once
// The piece of house front a pair of shutters hangs on, shown behind a shutter product so that
// its pins, the leaves opened onto the wall and the stops they rest on sit on a wall as they do
// on a house: a rendered front with the window opening the leaves close, the window pane set
// back in it. Sized from the product: the opening is the product's width and height, the front's
// face is where the stops are fixed (their back) and it reaches past them. It is scenery, not
// part of the product: its own root object, following the product's placement every frame and
// going with it; it has no collider and no catalogue material, so neither picking, snapping nor
// colour selections see it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Configuration {

class ShutterWall : public Engine::ComponentOf<ShutterWall> {
public:
    // The wall behind `product` when it is a pair of shutters with its stops ("Ag", "Ad"); none
    // for any other product.
    static ShutterWall* ShowBehind(Engine::SceneObject& product);

    Engine::SceneObject* Shutters() const { return product_.Get(); }

protected:
    void LateUpdate() override;

private:
    void Follow();

    Engine::Ref<Engine::SceneObject> product_;
};

}  // namespace Configuration
