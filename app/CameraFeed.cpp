#include "CameraFeed.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/tracking/VideoSource.h"

namespace App {

using Engine::Tracking::VideoFrame;
using Engine::Tracking::VideoSource;

// Owned together by the feed and its reading thread, so that a thread left to finish an opening
// never reaches a destroyed feed.
struct CameraFeed::Shared {
    std::mutex mutex;
    State state = State::Opening;
    std::string error;
    VideoFrame latest;
    bool fresh = false;
    std::atomic<bool> stop{false};
    std::thread thread;
};

namespace {

// A live camera that gives no picture this many times in a row has stopped.
constexpr int kFailedReadsLimit = 30;

void Read(const std::shared_ptr<CameraFeed::Shared>& shared, const std::string& source) {
    VideoSource camera;
    std::string error;
    const bool opened = camera.Open(source, &error);
    {
        std::lock_guard lock(shared->mutex);
        shared->state = opened ? CameraFeed::State::Open : CameraFeed::State::Failed;
        shared->error = opened ? std::string() : error;
    }
    if (!opened) return;
    VideoFrame frame;
    int failed = 0;
    while (!shared->stop) {
        if (!camera.Read(frame, true)) {
            if (++failed < kFailedReadsLimit) continue;
            std::lock_guard lock(shared->mutex);
            shared->state = CameraFeed::State::Failed;
            shared->error = "the camera stopped giving pictures";
            return;
        }
        failed = 0;
        std::lock_guard lock(shared->mutex);
        std::swap(shared->latest, frame);
        shared->fresh = true;
    }
}

}  // namespace

CameraFeed::CameraFeed(std::string source) : shared_(std::make_shared<Shared>()) {
    shared_->thread = std::thread([shared = shared_, source = std::move(source)] { Read(shared, source); });
}

CameraFeed::~CameraFeed() {
    shared_->stop = true;
    // An opening may hang on a device: that thread is left to end by itself.
    if (GetState() == State::Opening) shared_->thread.detach();
    else shared_->thread.join();
}

CameraFeed::State CameraFeed::GetState() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state;
}

std::string CameraFeed::Error() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

bool CameraFeed::TakeFrame(VideoFrame& frame) {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->fresh) return false;
    std::swap(frame, shared_->latest);
    shared_->fresh = false;
    return true;
}

bool CameraFeed::IsLive(const std::string& source) {
    return source.rfind("webcam:", 0) == 0 || (!source.empty() && source.find_first_not_of("0123456789") == std::string::npos);
}

}  // namespace App
