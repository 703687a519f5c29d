#include "io/WebGLFileSaver.h"

#include <cstdint>
#include <span>

#include "platform/core/BrowserFiles.h"
#include "platform/core/Log.h"

void WebGLFileSaver::SaveFile(const std::string& content, const std::string& fileName, const std::string& MIMEType) {
    if (!IsSavingSupported()) {
        Engine::Log::Warning("Saving must be on a WebGL build.");
        return;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    if (Engine::BrowserFiles::OfferDownload(bytes, fileName, MIMEType)) Engine::Log::Info("Offered as a download: " + fileName);
}

bool WebGLFileSaver::IsSavingSupported() { return Engine::BrowserFiles::Available(); }
