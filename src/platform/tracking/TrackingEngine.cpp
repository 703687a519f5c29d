/*
 * Drives image tracking from the scene's update cycle: it obtains camera frames, has the tracker
 * process them and moves the target objects to the poses found. Tracking runs either directly
 * inside Update or on a worker thread that holds one frame at a time. With the worker, Update
 * first collects a finished result and then offers the next frame, so poses and displayed picture
 * always belong together but lag behind the camera. Scene objects and listeners are touched only
 * from the engine's own calls, not from the worker.
 */
#include "platform/tracking/TrackingEngine.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/math/Quaternion.h"
#include "platform/tracking/TrackableBehaviour.h"

namespace Engine::Tracking {

namespace {
// Set in Awake. Cleared only by the engine it points to, so a late destruction of an older one
// does not remove its successor.
TrackingEngine* gInstance = nullptr;
}

// The tracker on its own thread: one frame at a time; the main thread hands a frame over when
// the worker is idle and takes the poses back in a later Update.
struct TrackingEngine::Worker {
    std::thread thread;
    // Guards the flags and the poses. The frame, the intrinsics and trackerRunning are read by the
    // worker without the lock; that works because the main thread changes them only while hasJob
    // and running are both false.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    bool stop = false;
    bool hasJob = false;  // a frame handed over and not yet tracked
    bool done = false;    // poses ready to be taken
    bool running = false; // tracker in use by the worker
    VideoFrame frame;
    CameraIntrinsics intrinsics;
    bool trackerRunning = true;
    std::vector<TargetPose> poses;

    void Loop(ImageTracker& tracker) {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || hasJob; });
            // Stopping takes precedence, so a frame handed over but not yet begun is abandoned.
            if (stop) return;
            hasJob = false;
            running = true;
            // Tracking runs unlocked so that Update can look at the flags meanwhile without
            // waiting for a whole frame.
            lock.unlock();
            tracker.SetIntrinsics(intrinsics);
            std::vector<TargetPose> found;
            // With the tracker stopped the job still completes with no poses. The camera picture
            // therefore keeps advancing, and Apply reports the targets as lost.
            if (trackerRunning) found = tracker.ProcessFrame(frame.View());
            lock.lock();
            poses = std::move(found);
            running = false;
            done = true;
            idle.notify_all();
        }
    }
};

bool DataSet::Load(const std::string& xmlPath) {
    auto read = TargetDataset::Load(xmlPath);
    // A failed load leaves the previous targets, path and loaded state as they were.
    if (!read) return false;
    targets_ = std::move(*read);
    path_ = xmlPath;
    loaded_ = true;
    return true;
}

bool ImageTargetTracker::ActivateDataSet(const std::shared_ptr<DataSet>& dataSet) {
    if (!dataSet || !dataSet->IsLoaded() || dataSet->Targets().Count() == 0) return false;
    // The same dataset object can be active only once; a second activation would create its scene
    // objects again.
    for (const auto& a : active_)
        if (a == dataSet) return false;
    active_.push_back(dataSet);
    engine_.AddTargets(dataSet->Targets());
    return true;
}

bool ImageTargetTracker::Start() {
    running_ = true;
    return true;
}

void ImageTargetTracker::Stop() { running_ = false; }

std::string ImageTargetTracker::Describe() const {
    return std::string("ImageTargetTracker (") + (running_ ? "running" : "stopped") + ", " +
           std::to_string(active_.size()) + " active datasets)";
}

TrackingEngine::TrackingEngine() = default;
TrackingEngine::~TrackingEngine() {
    // The worker uses tracker_, a member of this engine, so its thread must have ended before
    // members are destroyed.
    StopWorker();
    if (gInstance == this) gInstance = nullptr;
}

TrackingEngine* TrackingEngine::Instance() { return gInstance; }

void TrackingEngine::Awake() { gInstance = this; }

void TrackingEngine::OnDestroy() {
    StopWorker();
    if (gInstance == this) gInstance = nullptr;
}

void TrackingEngine::RegisterStartedCallback(std::function<void()> callback) {
    if (!callback) return;
    // Registered after the start: the engine has started, so it runs now.
    if (started_) {
        callback();
        return;
    }
    startedCallbacks_.push_back(std::move(callback));
}

void TrackingEngine::RegisterPausedCallback(std::function<void(bool)> callback) {
    if (callback) pausedCallbacks_.push_back(std::move(callback));
}

void TrackingEngine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Works on a copy, since a callback may register another one and so change the list during the
    // loop.
    const auto callbacks = pausedCallbacks_;
    for (const auto& c : callbacks) c(paused);
}

std::vector<TrackableBehaviour*> TrackingEngine::GetTrackables() const {
    std::vector<TrackableBehaviour*> out;
    for (const auto& t : trackables_)
        if (t) out.push_back(t.Get());
    return out;
}

bool TrackingEngine::SetFocusMode(FocusMode mode) { return video_.SetAutoFocus(mode == FocusMode::ContinuousAuto); }

void TrackingEngine::SubmitFrame(const VideoFrame& frame) {
    // Update uses a submitted frame only while no video source is open. A second submission before
    // then replaces the first.
    frame_ = frame;
    pendingFrame_ = true;
}

CameraIntrinsics TrackingEngine::ActiveIntrinsics() const {
    if (hasIntrinsics) return intrinsics;
    const VideoFrame* f = LastFrame();
    return DefaultIntrinsics(f ? f->width : 640, f ? f->height : 480);
}

CameraIntrinsics TrackingEngine::ActiveIntrinsicsFor(const VideoFrame& frame) const {
    // Takes the size from the frame about to be tracked. With a worker, LastFrame is still an
    // older frame at that point and could differ in size.
    return hasIntrinsics ? intrinsics : DefaultIntrinsics(frame.width, frame.height);
}

const VideoFrame* TrackingEngine::LastFrame() const {
    if (!haveFrame_) return nullptr;
    // With a worker this is the frame that the current poses were computed from, not the newest
    // one received.
    return worker_ ? &shownFrame_ : &frame_;
}

double TrackingEngine::VerticalFieldOfView() const {
    const CameraIntrinsics k = ActiveIntrinsics();
    const VideoFrame* f = LastFrame();
    const double height = f ? f->height : 2.0 * k.cy;
    // A height of 480 with a focal length of 554 pixels gives about 46.8 degrees. Before the first
    // frame, twice the principal point's y stands in for the height.
    return 2.0 * std::atan(0.5 * height / k.fy) * 180.0 / 3.14159265358979323846;
}

void TrackingEngine::AdoptTarget(TrackableBehaviour* trackable) { trackables_.emplace_back(trackable); }

void TrackingEngine::AddTargets(const TargetDataset& targets) {
    // The worker must be idle before the tracker's target list changes. It stays idle afterwards,
    // because only Update hands it new frames.
    WaitForWorker();
    tracker_.Activate(targets);
    for (int i = 0; i < targets.Count(); ++i) {
        const TargetInfo info = targets.Info(i);
        SceneObject* object = CreateObject(ImageTargetTracker::kNewTargetName);
        auto* trackable = object->AddComponent<TrackableBehaviour>();
        trackable->Describe(info.name, Vector3(float(info.widthM), 0.0f, float(info.heightM)));
        AdoptTarget(trackable);
    }
}

void TrackingEngine::Start() {
    if (!cameraSource.empty()) {
        std::string error;
        // A source that fails to open is logged but does not stop the start: frames can still come
        // through SubmitFrame.
        if (!video_.Open(cameraSource, &error)) Log::Error("Tracking engine: no camera frames (" + error + ")");
    }
    if (trackOnWorker && !worker_) {
        worker_ = std::make_unique<Worker>();
        worker_->thread = std::thread([w = worker_.get(), this] { w->Loop(tracker_); });
    }
    started_ = true;
    Log::Info("Tracking engine started");
    // The list is moved out before the calls. Since started_ is already true, a callback that
    // registers another one has it run at once instead of changing this list.
    const auto callbacks = std::move(startedCallbacks_);
    startedCallbacks_.clear();
    for (const auto& c : callbacks) c();
}

void TrackingEngine::WaitForWorker() {
    if (!worker_) return;
    std::unique_lock lock(worker_->mutex);
    // Both flags are needed: hasJob covers the time between the handover and the worker waking up.
    // A finished result is left in place for the next Update to collect.
    worker_->idle.wait(lock, [this] { return !worker_->hasJob && !worker_->running; });
}

void TrackingEngine::StopWorker() {
    if (!worker_) return;
    {
        std::lock_guard lock(worker_->mutex);
        // Set under the lock so the change cannot fall between the worker's check and its going to
        // sleep, where the wake-up would be missed and join would wait forever.
        worker_->stop = true;
    }
    worker_->wake.notify_all();
    if (worker_->thread.joinable()) worker_->thread.join();
    worker_.reset();
}

void TrackingEngine::Apply(const std::vector<TargetPose>& poses) {
    // Listeners may destroy targets: go by handles taken before any of them runs.
    const auto targets = trackables_;
    for (const auto& ref : targets) {
        TrackableBehaviour* t = ref.Get();
        if (!t) continue;
        const TargetPose* pose = nullptr;
        for (const auto& p : poses)
            if (p.target == t->TrackableName()) pose = &p;
        // The object is moved before its status changes, so listeners already find it in its new
        // place. Targets without a pose keep their last position and become Lost.
        if (pose) Place(*t, *pose);
        if (ref) t->SetStatus(pose ? pose->status : TrackingStatus::Lost);
    }
}

void TrackingEngine::Update() {
    if (!started_ || paused_) return;
    if (worker_) {
        // Poses of the frame handed over before: that frame becomes the one shown with them.
        std::vector<TargetPose> poses;
        bool ready = false;
        {
            std::lock_guard lock(worker_->mutex);
            if (worker_->done) {
                worker_->done = false;
                poses = std::move(worker_->poses);
                // The worker is idle while done is set, so its frame can be exchanged here. It
                // becomes the shown frame together with its poses.
                std::swap(shownFrame_, worker_->frame);
                ready = true;
            }
        }
        if (ready) {
            haveFrame_ = true;
            ++frameCount_;
            Apply(poses);
        }
    }
    bool got = false;
    // With a worker, new pictures go into a separate frame, since the worker may be reading its
    // own at this moment.
    VideoFrame& into = worker_ ? incoming_ : frame_;
    if (video_.IsOpen()) {
        got = video_.Read(into, true);
        // At the end of a looping video the source is reopened and read once more. Trying only
        // once keeps a source without frames from looping here forever.
        if (!got && loopVideo && video_.Open(cameraSource)) got = video_.Read(into, true);
    } else if (pendingFrame_) {
        if (worker_) incoming_ = std::move(frame_);
        got = true;
        pendingFrame_ = false;
    }
    if (!got) return;
    if (worker_) {
        // A frame that arrives while the worker is busy is dropped, as a live camera would.
        std::lock_guard lock(worker_->mutex);
        // The worker may have finished since the check above. Its frame still belongs to poses not
        // yet taken, so done also blocks a handover.
        if (worker_->hasJob || worker_->running || worker_->done) return;
        std::swap(worker_->frame, incoming_);
        worker_->intrinsics = ActiveIntrinsicsFor(worker_->frame);
        worker_->trackerRunning = imageTracker_.IsRunning();
        worker_->hasJob = true;
        worker_->wake.notify_one();
        return;
    }
    // Set before ActiveIntrinsics is called, so that LastFrame returns this frame and default
    // intrinsics take its size.
    haveFrame_ = true;
    ++frameCount_;
    tracker_.SetIntrinsics(ActiveIntrinsics());
    static const std::vector<TargetPose> none;
    const auto& poses = imageTracker_.IsRunning() ? tracker_.ProcessFrame(frame_.View()) : none;
    Apply(poses);
}

void TrackingEngine::Place(TrackableBehaviour& trackable, const TargetPose& pose) {
    // Camera frame of the tracker: x right, y down, z ahead. The engine's camera: y up. Target
    // frame: x right along the picture, y down it, z into the print; its object: y out of the
    // print, z towards the picture's top edge.
    cv::Matx33d R;
    cv::Rodrigues(cv::Vec3d(pose.rvec[0], pose.rvec[1], pose.rvec[2]), R);
    const cv::Matx33d flipY(1, 0, 0, 0, -1, 0, 0, 0, 1);
    const cv::Matx33d objectAxes(1, 0, 0, 0, 0, -1, 0, -1, 0);
    // Both axis changes are mirrorings, and together they cancel out, leaving a proper rotation.
    // For a print squarely facing the camera R is the identity, and the columns of Q become x (1,
    // 0, 0), y (0, 0, -1) and z (0, 1, 0): the object's y points back at the camera and its z
    // points up.
    const cv::Matx33d Q = flipY * R * objectAxes;
    const Vector3 x(float(Q(0, 0)), float(Q(1, 0)), float(Q(2, 0)));
    const Vector3 y(float(Q(0, 1)), float(Q(1, 1)), float(Q(2, 1)));
    const Vector3 z(float(Q(0, 2)), float(Q(1, 2)), float(Q(2, 2)));
    // Only y changes sign between the two camera frames: (0.1, 0.2, 0.5) becomes (0.1, -0.2, 0.5).
    const Vector3 position(float(pose.tvec[0]), float(-pose.tvec[1]), float(pose.tvec[2]));
    Quaternion rotation = Quaternion::FromAxes(x, y, z);
    Vector3 world = position;
    // The pose is relative to the camera and is carried into the world through it. Without an AR
    // camera the camera-relative values are used as world values.
    if (SceneObject* camera = arCamera.Get()) {
        world = camera->TransformPoint(position);
        rotation = camera->GetRotation() * rotation;
    }
    trackable.GetObject()->SetPositionAndRotation(world, rotation);
}

}  // namespace Engine::Tracking
