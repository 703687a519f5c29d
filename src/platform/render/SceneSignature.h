#pragma once
// A digest of everything the cameras' pictures of one frame depend on: each camera's view (its
// matrices, area, clearing, light, shadow and contact fits, the look's settings) and its draw
// items (meshes, materials and their textures by identity and version, placements, shadow
// flags). Two frames with the same digest, whose materials are all still the ones of the first,
// draw the same pixels, so the renderer can keep the first frame's picture instead of drawing it
// again.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/DrawItem.h"
#include "platform/render/ViewSetup.h"

namespace Engine {

class SceneSignature {
public:
    // `target` names where the view is drawn (a target texture's id, 0 for the screen).
    void AddView(const ViewSetup& view, std::uint64_t target, int surfaceWidth, int surfaceHeight,
                 const std::vector<DrawItem>& items);
    // Anything else the pictures depend on (screen size, samples per pixel).
    void AddValue(std::uint64_t value);

    // True when `other` draws the same pixels as this one.
    bool DrawsLike(const SceneSignature& other) const;

private:
    std::uint64_t digest_ = 0x51ed270b9a3f4c1dull;
    // Materials are known by address and version only: while every one of them lives, no other
    // material can have taken its address.
    std::vector<std::weak_ptr<Material>> materials_;
};

}  // namespace Engine
