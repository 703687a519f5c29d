#include "Screenshot.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/resources/Picture.h"
#include "platform/resources/ImageCodec.h"

namespace App {

ScreenshotFormat ScreenshotFormatFor(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".jpg" || extension == ".jpeg" ? ScreenshotFormat::Jpeg : ScreenshotFormat::Png;
}

bool WriteScreenshot(const Engine::Picture& image, const std::string& path, std::string* error) {
    if (!image.IsValid()) {
        if (error) *error = "no picture to write";
        return false;
    }
    // Blending leaves partial alpha in the framebuffer; a screenshot shows what the screen shows.
    Engine::Picture opaque = image;
    for (std::size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
    const Engine::EncodedImage encoded = ScreenshotFormatFor(path) == ScreenshotFormat::Jpeg
                                             ? Engine::ImageCodec::EncodeJpeg(opaque, Engine::ImageCodec::defaultJpegQuality)
                                             : Engine::ImageCodec::EncodePng(opaque);
    if (!encoded.Succeeded()) {
        if (error) *error = encoded.error;
        return false;
    }
    return Engine::WriteFileAtomic(path, encoded.bytes, error);
}

}  // namespace App
