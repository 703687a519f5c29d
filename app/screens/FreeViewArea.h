#pragma once
// Keeps the orbit camera framing the products in the part of the picture a screen's panels leave
// free: while its screen is shown, the share of the screen right of the `left` panels, left of
// the `right` ones and above the `bottom` ones becomes the camera's view area. A cover given as a
// container (its rectangle the whole screen) counts through its direct children, which may be
// built later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Rect.h"

namespace App {

class OrbitCamera;

class FreeViewArea : public Engine::ComponentOf<FreeViewArea> {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> left, right, bottom;
    std::vector<Engine::Ref<Engine::SceneObject>> rightContainers;

    // The free share of the screen (fractions, 0..1 from the bottom left) for the covers' present
    // places; the whole screen when nothing covers it.
    Engine::Rect Compute() const;

protected:
    void LateUpdate() override;

private:
    Engine::Ref<OrbitCamera> orbit_;
};

}  // namespace App
