#pragma once
// Saving a file through the browser and opening a browser tab. Outside the browser build these
// only say so; in the browser, files the app writes below Captures/ (and the snapshot and project
// screenshot folders) are offered as downloads by the page itself.
#include <string>

namespace Quorvel::IO {

class WebGLFileSaver {
public:
    static void SaveFile(const std::string& content, const std::string& fileName, const std::string& mimeType);
    static bool IsSavingSupported() { return false; }
};

class WebGLManager {
public:
    static void OpenBrowserTab(const std::string& url);
    static void MakeAvailableForDownload(const std::string& filename, const std::string& data);
};

}  // namespace Quorvel::IO
