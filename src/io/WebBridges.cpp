#include "io/WebBridges.h"

#include "platform/core/Log.h"

namespace Quorvel::IO {

void WebGLFileSaver::SaveFile(const std::string&, const std::string&, const std::string&) {
    Engine::Log::Error("Saving must be on a WebGL build.");
}

void WebGLManager::OpenBrowserTab(const std::string&) { Engine::Log::Warning("OpenBrowserTab is not compatible with this platform"); }

void WebGLManager::MakeAvailableForDownload(const std::string&, const std::string&) {
    Engine::Log::Warning("MakeAvailableForDownload is not compatible with this platform");
}

}  // namespace Quorvel::IO
