#include "platform/core/BrowserFiles.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Engine::BrowserFiles {

std::string MediaTypeOf(const std::string& fileName) {
    static const std::map<std::string, std::string> kTypes = {
        {"png", "image/png"},   {"jpg", "image/jpeg"},      {"jpeg", "image/jpeg"}, {"xml", "application/xml"},
        {"txt", "text/plain"}, {"json", "application/json"}, {"html", "text/html"},  {"zip", "application/zip"},
    };
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return "application/octet-stream";
    std::string extension = fileName.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = kTypes.find(extension);
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

}  // namespace Engine::BrowserFiles
