#include "platform/tracking/VideoSource.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cctype>

#include "platform/core/Log.h"

namespace Engine::Tracking {

struct VideoSource::Impl {
    cv::VideoCapture capture;
    cv::Mat bgr;
    bool device = false;
};

VideoSource::VideoSource() : impl_(std::make_unique<Impl>()) {}
VideoSource::~VideoSource() = default;

bool VideoSource::Open(const std::string& source, std::string* error) {
    std::string device = source;
    if (device.rfind("webcam:", 0) == 0) device = device.substr(7);
    bool number = !device.empty();
    for (char c : device) number = number && std::isdigit(static_cast<unsigned char>(c));
    bool opened = false;
    try {
        opened = number ? impl_->capture.open(std::stoi(device), cv::CAP_V4L2) : impl_->capture.open(source, cv::CAP_FFMPEG);
    } catch (const cv::Exception& e) {
        opened = false;
    }
    impl_->device = number;
    if (!opened || !impl_->capture.isOpened()) {
        const std::string text = "cannot open the camera or video '" + source + "'";
        Log::Error("Video: " + text);
        if (error) *error = text;
        return false;
    }
    return true;
}

bool VideoSource::SetAutoFocus(bool continuous) {
    if (!IsOpen() || !impl_->device) return false;
    return impl_->capture.set(cv::CAP_PROP_AUTOFOCUS, continuous ? 1.0 : 0.0);
}

bool VideoSource::IsOpen() const { return impl_->capture.isOpened(); }

double VideoSource::FramesPerSecond() const { return IsOpen() ? impl_->capture.get(cv::CAP_PROP_FPS) : 0.0; }

bool VideoSource::Read(VideoFrame& frame, bool withColour) {
    if (!IsOpen() || !impl_->capture.read(impl_->bgr) || impl_->bgr.empty()) return false;
    cv::Mat& bgr = impl_->bgr;
    frame.width = bgr.cols;
    frame.height = bgr.rows;
    frame.gray.resize(std::size_t(bgr.cols) * std::size_t(bgr.rows));
    cv::Mat gray(bgr.rows, bgr.cols, CV_8UC1, frame.gray.data());
    if (bgr.channels() == 1) bgr.copyTo(gray);
    else cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
    if (withColour) {
        frame.rgb.resize(frame.gray.size() * 3);
        cv::Mat rgb(bgr.rows, bgr.cols, CV_8UC3, frame.rgb.data());
        cv::cvtColor(bgr, rgb, bgr.channels() == 1 ? cv::COLOR_GRAY2RGB : cv::COLOR_BGR2RGB);
    } else {
        frame.rgb.clear();
    }
    return true;
}

}  // namespace Engine::Tracking
