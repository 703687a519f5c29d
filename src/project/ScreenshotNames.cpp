/*
 * Builds picture names from a prefix or product path and a broken-down time that the caller passes
 * in; only LocalTimeNow reads the clock.
 */
#include "project/ScreenshotNames.h"

#include <cstdio>

namespace Configurator {

std::string ScreenshotFileName(const std::string& prefix, const std::tm& time) {
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become 2024 and 03.
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d-%02dh%02d_%02d.jpg", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                  time.tm_hour, time.tm_min, time.tm_sec);
    return prefix + stamp;
}

std::string ProductFileStem(const std::string& productPath) {
    std::string last;
    std::string part;
    // The added "/" closes the last part inside the loop. Empty parts do not replace `last`, so
    // "a/b//" gives "b".
    for (const char c : productPath + "/") {
        if (c == '/' || c == '\\') {
            if (!part.empty()) last = part;
            part.clear();
        } else {
            part += c;
        }
    }
    return last;
}

std::string SnapshotFileName(const std::string& productPath, const std::tm& time) {
    if (productPath.empty()) return {};
    return ProductFileStem(productPath) + "_" + std::to_string(time.tm_year + 1900) + std::to_string(time.tm_mon + 1) +
           std::to_string(time.tm_mday) + std::to_string(time.tm_hour) + std::to_string(time.tm_min) + std::to_string(time.tm_sec);
}

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills our own struct, where localtime would return a shared one.
    localtime_r(&now, &local);
    return local;
}

}  // namespace Configurator
