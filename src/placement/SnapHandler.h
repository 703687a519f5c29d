#pragma once
// Makes placed products snap pieces: InitializeSnap gives a product its SnapPiece and the sockets
// of its product type ("$type"), each with its shared joint, at its ends (w = "$width", h =
// "$height"; a turn of -90 degrees points a socket out to -x, +90 to +x). The element handle
// hands over the element whose product moves (SetMobileSnapElement); a product whose piece is
// not there yet is looked up again every 0.5 s.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Configurator {
class ElementHandle;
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

    // Calling it again adds a second set of sockets.
    static SnapPiece* InitializeSnap(Engine::SceneObject* product);
    static void SetMobileSnapElement(Configurator::ElementHandle* handle);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void LookUpPiece();
};

}  // namespace Snaploom
