#pragma once
// The scene side of one image target: the object the tracking engine made for it, its name and
// printed size, and its tracking status. Listeners hear every status change (old and new status)
// between frames, on the main thread. While the target is found, the engine keeps the object
// at the print's place in front of the AR camera: x right along the picture, y up out of the
// print, z towards the picture's top edge, in metres.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/tracking/TrackingTypes.h"

namespace Engine::Tracking {

class TrackableBehaviour : public ComponentOf<TrackableBehaviour> {
public:
    using StatusListener = std::function<void(TrackingStatus previous, TrackingStatus current)>;

    std::string TrackableName() const { return trackableName_; }
    // Printed width, 0 (flat), printed height, metres.
    Vector3 GetSize() const { return size_; }
    TrackingStatus CurrentStatus() const { return status_; }

    int RegisterStatusListener(StatusListener listener);
    void UnregisterStatusListener(int id);

    // Called by the engine.
    void Describe(std::string name, Vector3 size);
    void SetStatus(TrackingStatus status);

private:
    std::string trackableName_;
    Vector3 size_;
    TrackingStatus status_ = TrackingStatus::Lost;
    struct Entry {
        int id;
        StatusListener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

// Hides the target object's own picture (its mesh renderer) while the engine runs: on the camera
// image the real print shows, not a drawn copy.
class HidePictureBehaviour : public ComponentOf<HidePictureBehaviour> {
protected:
    void Start() override;
};

}  // namespace Engine::Tracking
