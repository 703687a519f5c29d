#pragma once
// What only a page in a browser can do with files: hand bytes to the visitor as a download of the
// browser (its "save as" or downloads folder) and open an address in a new tab. Outside the
// browser there is neither; the calls answer false and do nothing.
#include <cstdint>
#include <span>
#include <string>

namespace Engine::BrowserFiles {

// True in the browser build.
bool Available();
// Offers `bytes` as a download named `fileName` (the browser may change a name it refuses).
bool OfferDownload(std::span<const std::uint8_t> bytes, const std::string& fileName, const std::string& mimeType);
bool OpenTab(const std::string& url);
// The media type a download of `fileName` is offered with, from its extension.
std::string MediaTypeOf(const std::string& fileName);

}  // namespace Engine::BrowserFiles
