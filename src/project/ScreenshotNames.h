#pragma once
// The names of pictures leaving the app: screenshots ("scr_20240307-09h05_02.jpg": prefix, date,
// "-", hour "h" minutes "_" seconds, every field zero-padded) and snapshot exports (the last part of
// the product path, "_", then year, month, day, hour, minute and second as plain numbers run
// together: "Model_202437952").
#include <ctime>
#include <string>

namespace Configurator {

std::string ScreenshotFileName(const std::string& prefix, const std::tm& time);
// The last non-empty part of `productPath` split at "/" and "\"; "" for an empty path.
std::string ProductFileStem(const std::string& productPath);
// Without extension; "" for an empty product path.
std::string SnapshotFileName(const std::string& productPath, const std::tm& time);
// The local time now.
std::tm LocalTimeNow();

}  // namespace Configurator
