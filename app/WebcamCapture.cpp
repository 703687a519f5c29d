#include "WebcamCapture.h"

#include "platform/core/AtomicFile.h"
#include "platform/desktop/SystemDesktopServices.h"
#include "platform/resources/ImageCodec.h"
#include "platform/tracking/VideoSource.h"

namespace App {

void InstallWebcamCapture() {
    Engine::SystemDesktopServices::cameraCapture = [](const std::string& jpegPath) -> std::string {
        Engine::Tracking::VideoSource camera;
        std::string error;
        if (!camera.Open("webcam:0", &error)) return "the camera cannot be opened: " + error;
        Engine::Tracking::VideoFrame frame;
        // A webcam's first frames are often dark while its exposure settles.
        bool got = false;
        for (int i = 0; i < 8; ++i) got = camera.Read(frame, true) || got;
        if (!got || frame.rgb.empty()) return "the camera gave no picture";
        Engine::Picture picture(frame.width, frame.height);
        for (std::size_t i = 0, n = static_cast<std::size_t>(frame.width) * frame.height; i < n; ++i) {
            picture.pixels[i * 4] = frame.rgb[i * 3];
            picture.pixels[i * 4 + 1] = frame.rgb[i * 3 + 1];
            picture.pixels[i * 4 + 2] = frame.rgb[i * 3 + 2];
            picture.pixels[i * 4 + 3] = 255;
        }
        const Engine::EncodedImage jpeg = Engine::ImageCodec::EncodeJpeg(picture);
        if (!jpeg.Succeeded()) return jpeg.error;
        return Engine::WriteFileAtomic(jpegPath, jpeg.bytes, &error) ? std::string() : error;
    };
}

}  // namespace App
