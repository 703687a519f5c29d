#include "io/WebGLManager.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/BrowserFiles.h"
#include "platform/core/Log.h"

void WebGLManager::OpenBrowserTab(const std::string& url) {
    if (!Engine::BrowserFiles::Available()) {
        Engine::Log::Warning("OpenBrowserTab is not compatible with this platform");
        return;
    }
    if (!Engine::BrowserFiles::OpenTab(url)) Engine::Log::Warning("The browser did not open a tab for " + url);
}

void WebGLManager::MakeAvailableForDownload(const std::string& filename, const std::vector<std::uint8_t>& data) {
    if (!Engine::BrowserFiles::Available()) {
        Engine::Log::Warning("MakeAvailableForDownload is not compatible with this platform");
        return;
    }
    if (Engine::BrowserFiles::OfferDownload(data, filename, MediaTypeOf(filename)))
        Engine::Log::Info("Offered as a download: " + filename);
}

std::string WebGLManager::MediaTypeOf(const std::string& filename) {
    static const std::map<std::string, std::string> kTypes = {
        {"png", "image/png"},   {"jpg", "image/jpeg"},      {"jpeg", "image/jpeg"}, {"xml", "application/xml"},
        {"txt", "text/plain"}, {"json", "application/json"}, {"html", "text/html"},  {"zip", "application/zip"},
    };
    const std::size_t dot = filename.rfind('.');
    if (dot == std::string::npos) return "application/octet-stream";
    std::string extension = filename.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = kTypes.find(extension);
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}
