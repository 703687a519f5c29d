#pragma once
// Makes placed products snap pieces: InitializeSnap gives a product its SnapPiece and the sockets
// of its product type ("$type"), each with its shared joint, at its ends (w = "$width", h =
// "$height"; a turn of -90 degrees points a socket out to -x, +90 to +x; gates that carry their
// posts have their sockets on the posts' centre lines). The element handle
// hands over the element whose product moves (SetMobileSnapElement); a product whose piece is
// not there yet is looked up again every 0.5 s.
//
// While the handler is active (SnapManager switches it), every frame after the handles have
// moved, the product of the mobile element is searched for a snap (SnapSearch.h) and snapped
// onto the best free socket within `maxPixelSeperation` pixels of a hit point; the scroll wheel
// moves the snap to the next free socket. Releasing the pointer hands the place to the handle
// (SnapPiece).
#include <string>

#include "placement/SnapSearch.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Configurator {
class ElementHandle;
}

namespace Engine {
class Text;
}

namespace Snaploom {

class SnapPiece;

class SnapHandler : public Engine::ComponentOf<SnapHandler> {
public:
    static Engine::Ref<SnapHandler> instance;
    static Engine::Ref<Configurator::ElementHandle> mobileSnapElement;
    static Engine::Ref<SnapPiece> mobileSnapPiece;

    float maxPixelSeperation = 20.0f;
    bool parseSnapsWithMouseWheel = true;
    Engine::Ref<Engine::Text> uiText;

    // Calling it again adds a second set of sockets.
    static SnapPiece* InitializeSnap(Engine::SceneObject* product);
    static void SetMobileSnapElement(Configurator::ElementHandle* handle);
    // Makes the mobile element current again, so that its piece is looked up afresh.
    void UpdateState();

    // The search state; `search.snapMode` and the rest say where the last snap left the piece.
    SnapSearch search;
    Engine::Ref<SnapPiece> currentPiece;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void LookUpPiece();
};

}  // namespace Snaploom
