#pragma once
// Writing a picture of the screen to a file: JPEG (quality 75) for names ending in ".jpg" or
// ".jpeg", PNG otherwise. The picture is written opaque, rows top first.
#include <string>

namespace Engine {
struct Picture;
}

namespace App {

enum class ScreenshotFormat { Png = 0, Jpeg = 1 };

ScreenshotFormat ScreenshotFormatFor(const std::string& path);

// Encodes and writes atomically; false (with the reason in `error`) when that fails.
bool WriteScreenshot(const Engine::Picture& image, const std::string& path, std::string* error = nullptr);

}  // namespace App
