#pragma once
// Camera frames from a V4L2 webcam or from a video file, as grey pixels for the tracker and
// RGB pixels for showing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tracking/TrackingTypes.h"

namespace Engine::Tracking {

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> gray;  // width * height
    std::vector<std::uint8_t> rgb;   // width * height * 3, filled only when asked for
    GrayView View() const { return {width, height, width, gray.data()}; }
};

class VideoSource {
public:
    VideoSource();
    ~VideoSource();
    VideoSource(const VideoSource&) = delete;
    VideoSource& operator=(const VideoSource&) = delete;

    // A file path, or "webcam:N" / a bare number for the N-th camera device.
    bool Open(const std::string& source, std::string* error = nullptr);
    bool IsOpen() const;
    // The next frame; false at the end of a file or when the camera stops giving frames.
    bool Read(VideoFrame& frame, bool withColour);
    double FramesPerSecond() const;  // 0 when unknown
    // Auto-focus on a camera device (continuous, or off); false where there is no such control.
    bool SetAutoFocus(bool continuous);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Tracking
