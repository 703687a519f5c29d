#pragma once
// Finds the targets of the active datasets in camera frames and follows them from frame to
// frame. A target that is not followed is looked for in every frame while nothing is followed,
// and every few frames otherwise; once found it is followed by aligning its picture with the
// new frame from the last pose, so that most frames cost a tracking step. Every reported pose
// passed the checks of that frame: a target that cannot be confirmed is lost at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/tracking/TargetDataset.h"
#include "platform/tracking/TrackingTypes.h"

namespace Engine::Tracking {

class ImageTracker {
public:
    explicit ImageTracker(CameraIntrinsics intrinsics = {});
    ~ImageTracker();
    ImageTracker(const ImageTracker&) = delete;
    ImageTracker& operator=(const ImageTracker&) = delete;

    void SetIntrinsics(CameraIntrinsics intrinsics);
    CameraIntrinsics Intrinsics() const;

    // Adds every target of the dataset (targets whose name is already active are skipped).
    void Activate(const TargetDataset& dataset);
    void DeactivateAll();
    int TargetCount() const;
    TargetInfo Target(int index) const;

    // Runs one frame; gives the targets found in it (in target order).
    const std::vector<TargetPose>& ProcessFrame(const GrayView& frame);
    TrackingStatus Status(int targetIndex) const;
    const FrameTimes& LastTimes() const;
    // Forgets every pose (the next frame looks for all targets).
    void Reset();

    // While a target is followed, the others are looked for once in this many frames.
    void SetSearchInterval(int frames);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Tracking
