#pragma once
// The tracking engine of the AR screen, one component on the engine's scene object. It reads
// camera frames (a webcam, a video file, or frames handed in), runs the image tracker over each
// one in the frame's Update, places the target objects of the active datasets in front of the AR
// camera and changes their statuses, so every status listener runs on the main thread between
// frames. Functions registered for the start run once the engine has started (at once when it
// already has); pause functions run on each pause and resume.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/tracking/TargetDataset.h"
#include "platform/tracking/TrackingTypes.h"
#include "platform/tracking/VideoSource.h"

namespace Engine {
class Camera;
}

namespace Engine::Tracking {

class TrackableBehaviour;
class TrackingEngine;

// A dataset the image tracker can load and activate.
class DataSet {
public:
    // The ".xml" file (its ".dat" lies beside it), absolute path. False, with an error line, when
    // the pair cannot be read.
    bool Load(const std::string& xmlPath);
    bool IsLoaded() const { return loaded_; }
    const std::string& Path() const { return path_; }
    const TargetDataset& Targets() const { return targets_; }

private:
    TargetDataset targets_;
    std::string path_;
    bool loaded_ = false;
};

class ImageTargetTracker {
public:
    explicit ImageTargetTracker(TrackingEngine& engine) : engine_(engine) {}
    std::shared_ptr<DataSet> CreateDataSet() { return std::make_shared<DataSet>(); }
    // Adds a loaded dataset's targets to the tracker and makes one target object for each (named
    // kNewTargetName, at the root, with a TrackableBehaviour). False for an empty or unloaded
    // dataset, or one already active.
    bool ActivateDataSet(const std::shared_ptr<DataSet>& dataSet);
    bool Start();
    void Stop();
    bool IsRunning() const { return running_; }
    std::string Describe() const;

    static constexpr const char* kNewTargetName = "New Object";

private:
    TrackingEngine& engine_;
    std::vector<std::shared_ptr<DataSet>> active_;
    bool running_ = false;
};

enum class FocusMode { ContinuousAuto, TriggerAuto };

class TrackingEngine : public ComponentOf<TrackingEngine> {
public:
    // Settings. cameraSource: a video file, "webcam:N", or empty when frames are handed in.
    std::string cameraSource;
    // The camera's intrinsics in its frame pixels; without them a 60 degree field is assumed.
    bool hasIntrinsics = false;
    CameraIntrinsics intrinsics;
    // The AR camera: target objects are placed relative to it (none: a camera at the origin).
    Ref<SceneObject> arCamera;
    // A video file starts over at its end instead of stopping.
    bool loopVideo = false;
    // Tracks on a worker thread (set before the start): each frame's poses are applied in a
    // later Update, together with that frame as LastFrame(); frames arriving while the worker is
    // busy are dropped. Status listeners still run on the main thread.
    bool trackOnWorker = false;

    TrackingEngine();
    ~TrackingEngine() override;
    TrackingEngine(const TrackingEngine&) = delete;

    static TrackingEngine* Instance();

    void RegisterStartedCallback(std::function<void()> callback);
    void RegisterPausedCallback(std::function<void(bool paused)> callback);
    bool IsStarted() const { return started_; }
    // The camera source opened at the start (false without a source, or when it could not open).
    bool HasCamera() const { return video_.IsOpen(); }
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    ImageTargetTracker& GetImageTracker() { return imageTracker_; }
    // The target objects of every activated dataset (null entries once destroyed are skipped).
    std::vector<TrackableBehaviour*> GetTrackables() const;

    // The camera's focus. False when the camera has no such control (a video file, most webcams).
    bool SetFocusMode(FocusMode mode);

    // Hands in the next frame (used when cameraSource is empty); it is tracked in the next Update.
    void SubmitFrame(const VideoFrame& frame);
    // The frame tracked last, with its colour pixels (for the camera background); none before.
    const VideoFrame* LastFrame() const;
    long FrameCount() const { return frameCount_; }
    CameraIntrinsics ActiveIntrinsics() const;
    // Vertical field of view (degrees) the 3D camera needs to see what the camera sees.
    double VerticalFieldOfView() const;

    // Used by the image tracker.
    void AddTargets(const TargetDataset& targets);
    void AdoptTarget(TrackableBehaviour* trackable);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Worker;
    void Place(TrackableBehaviour& trackable, const TargetPose& pose);
    void Apply(const std::vector<TargetPose>& poses);
    void WaitForWorker();
    void StopWorker();
    CameraIntrinsics ActiveIntrinsicsFor(const VideoFrame& frame) const;

    ImageTargetTracker imageTracker_{*this};
    ImageTracker tracker_;
    VideoSource video_;
    VideoFrame frame_;
    VideoFrame incoming_;    // worker mode: the frame just read
    VideoFrame shownFrame_;  // worker mode: the frame of the poses applied last
    std::unique_ptr<Worker> worker_;
    bool haveFrame_ = false;
    bool pendingFrame_ = false;
    bool started_ = false;
    bool paused_ = false;
    long frameCount_ = 0;
    std::vector<std::function<void()>> startedCallbacks_;
    std::vector<std::function<void(bool)>> pausedCallbacks_;
    std::vector<Ref<TrackableBehaviour>> trackables_;
};

}  // namespace Engine::Tracking
