#include "platform/core/BrowserFiles.h"

namespace Engine::BrowserFiles {

bool Available() { return false; }
bool OfferDownload(std::span<const std::uint8_t>, const std::string&, const std::string&) { return false; }
bool OpenTab(const std::string&) { return false; }

}  // namespace Engine::BrowserFiles
