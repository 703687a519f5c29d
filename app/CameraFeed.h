#pragma once
// A live camera opened and read beside the frame loop. Opening a webcam can take a second or
// more and each read waits for the camera's next picture: on the frame loop both would freeze
// the interface. The frame loop only takes the newest picture. The browser build has none.
#include <memory>
#include <string>

namespace Engine::Tracking {
struct VideoFrame;
}

namespace App {

class CameraFeed {
public:
    enum class State { Opening, Open, Failed };

    // Starts opening `source` (a webcam "webcam:N", a camera number or a video file).
    explicit CameraFeed(std::string source);
    // Stops reading and releases the camera; never waits for a camera still opening (it is
    // released as soon as its opening ends).
    ~CameraFeed();
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    State GetState() const;
    // Why the camera failed (empty otherwise).
    std::string Error() const;
    // The newest picture since the last call, colour included; false when none came since.
    bool TakeFrame(Engine::Tracking::VideoFrame& frame);

    // Whether a source is a live camera (read beside the frame loop) rather than a video file.
    static bool IsLive(const std::string& source);

    // The state the reading thread and the feed share.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace App
